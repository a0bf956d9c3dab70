// A whole run of the OS/2 program inside the test process, on a test
// platform whose memory figure can drop at a chosen moment of the run.
#pragma once

#include <memory>
#include <string>

#include "driver/run.h"
#include "platform/build_info.h"
#include "support/test_platform.h"

// When the substituted memory figure takes effect.
enum class tMemoryDrop {
  Never,
  AtStart,
  AfterFirstListing,   // once the first directory listing was returned
  AtTemplateOpen,      // once the template file is open
  AfterTemplateClose,  // once the template file is closed again
};

class tOs2RunPlatform : public tTestPlatform {
 public:
  tMemoryDrop Drop = tMemoryDrop::Never;
  uint32_t ShortMemory = 0;

  uint32_t AvailableMemory() override { return Dropped ? ShortMemory : Memory; }

  tListStatus ListEntries(const std::string& pattern,
                          std::vector<tFoundEntry>& entries) override {
    const tListStatus status = tTestPlatform::ListEntries(pattern, entries);
    if (Drop == tMemoryDrop::AfterFirstListing) Dropped = true;
    return status;
  }

  std::unique_ptr<tFile> OpenFile(const std::string& path, tOpenMode mode) override;

  void Start() { Dropped = Drop == tMemoryDrop::AtStart; }

 private:
  bool Dropped = false;
};

// A file whose Close runs an action of the test's.
class tWatchedFile : public tFile {
 public:
  tWatchedFile(std::unique_ptr<tFile> inner, bool* closedFlag)
      : Inner(std::move(inner)), Closed(closedFlag) {}
  long Read(void* buffer, size_t size) override { return Inner->Read(buffer, size); }
  bool Write(const void* data, size_t size) override { return Inner->Write(data, size); }
  bool Flush() override { return Inner->Flush(); }
  bool Close() override {
    const bool ok = Inner->Close();
    *Closed = true;
    return ok;
  }

 private:
  std::unique_ptr<tFile> Inner;
  bool* Closed;
};

inline std::unique_ptr<tFile> tOs2RunPlatform::OpenFile(const std::string& path,
                                                        tOpenMode mode) {
  std::unique_ptr<tFile> file = tTestPlatform::OpenFile(path, mode);
  const bool isTemplate = path.size() >= 7 && path.substr(path.size() - 7) == "VNT.TPL";
  if (!file || !isTemplate) return file;
  if (Drop == tMemoryDrop::AtTemplateOpen) Dropped = true;
  if (Drop == tMemoryDrop::AfterTemplateClose)
    return std::make_unique<tWatchedFile>(std::move(file), &Dropped);
  return file;
}

// Runs the program of the given build beside dir's VNT.CTL; the exit code.
class tOs2Run {
 public:
  explicit tOs2Run(const tBuildInfo& build = Os2Build) : Build(build) {
    Host.Executable = Dir / "vnt-2";
  }
  ~tOs2Run() { SetPlatform(&Env.Host); }

  int Run() {
    SetPlatform(&Host);
    SetBuild(&Build);
    Host.Start();
    int code;
    try {
      code = RunProgram();
    } catch (const tTerminated& end) {
      code = end.Code;
    }
    SetBuild(&Win32Build);
    return code;
  }

  tTestEnvironment Env;
  tOs2RunPlatform Host;
  tTempDir Dir;

 private:
  const tBuildInfo& Build;
};
