/*
 * Answers path questions by looking at the text, and locates the configuration file, its directory
 * and the paths written in it. ConfigurationFileGiven is the shared state: SetConfigurationFile
 * changes what ConfigurationDirectory and thus ExpandPath return, so it has to be called before
 * paths are expanded.
 */
#include "config/paths.h"

#include "platform/platform.h"


std::string Delimiter() { return std::string(1, Platform().Delimiter()); }

bool IsAbsolutePath(const std::string& path) {
  // The colon test also takes "C:file", which has no delimiter, as absolute.
  return (!path.empty() && IsDelimiter(path[0])) ||
         (path.size() >= 2 && path[1] == ':');
}

bool EndsWithDelimiter(const std::string& path) {
  return !path.empty() && IsDelimiter(path.back());
}

std::string LastComponent(const std::string& path) {
  for (size_t i = path.size(); i-- > 0;)
    if (IsDelimiter(path[i])) return path.substr(i + 1);
  return path;
}

std::string ProgramDirectory() {
  const std::string exe = Platform().ExecutablePath();
  size_t cut = exe.size();
  while (cut > 0 && !IsDelimiter(exe[cut - 1])) --cut;
  std::string dir = exe.substr(0, cut);
  if (!EndsWithDelimiter(dir)) dir += Delimiter();
  return dir;
}

namespace {
std::string ConfigurationFileGiven;
}  // namespace

std::string ConfigurationFile() {
  return ConfigurationFileGiven.empty() ? ProgramDirectory() + "VNT." + "CTL"
                                        : ConfigurationFileGiven;
}

void SetConfigurationFile(const std::string& path) { ConfigurationFileGiven = path; }

bool ConfigurationFileWasGiven() { return !ConfigurationFileGiven.empty(); }

std::string ConfigurationDirectory() {
  if (ConfigurationFileGiven.empty()) return ProgramDirectory();
  const std::string& file = ConfigurationFileGiven;
  // Cutting off the last component keeps the delimiter: "/etc/a.ctl" gives "/etc/".
  return file.substr(0, file.size() - LastComponent(file).size());
}

std::string ExpandPath(const std::string& path) {
  if (path.empty()) return path;
  std::string result = path;
  if (path[0] == '%') {
    const size_t close = path.find('%', 1);
    if (close != std::string::npos) {
      std::string value;
      // An unset or empty variable leaves the text as it stands, percent signs included.
      if (Platform().EnvironmentValue(path.substr(1, close - 1), value) &&
          !value.empty())
        result = value + path.substr(close + 1);
    }
  }
  // Runs after the expansion, so a variable holding a relative path is also placed in that
  // directory.
  if (!IsAbsolutePath(result)) result = ConfigurationDirectory() + result;
  return result;
}
