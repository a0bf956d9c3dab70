// The names of the directories that the host layer has read, kept so that a
// name can be matched without regard to ASCII case without reading its
// directory again: a scan lists a directory once and then opens the files
// it found under their upper-cased names.
#pragma once

#include <ctime>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/folded_names.h"

enum class tRemembered { NotRead, Found, Missing };

// The listings and aliases of one host layer.
class tDirectoryNames {
 public:
  // Keeps the names of dir (a host path without a trailing "/"), in
  // enumeration order, as read when its modification time was modified.
  void RememberDirectory(const std::string& dir, const timespec& modified, std::vector<std::string>&& names);
  // Another spelling of a directory that has been remembered under host.
  void RememberDirectoryAlias(const std::string& spelling, const std::string& host);

  // The spelling of name in the remembered listing of dir, without looking
  // at the disk: the name itself when the listing holds it, else the first
  // name in enumeration order that equals it without regard to ASCII case;
  // hostDir is the directory's host path (dir itself, or what dir was an
  // alias of). The listing may be older than the directory. Both answers
  // point into the remembered listing and stay valid until the directory is
  // read again.
  tRemembered RememberedName(std::string_view dir, std::string_view name, const std::string*& hostDir,
                             const std::string*& found);

  // The same lookup against the directory as it is now: read (again) when
  // it has not been read or has changed since it was read. False when dir
  // is no directory or holds no such name.
  bool CurrentName(const std::string& dir, const std::string& name, std::string& found);

  // path with its directory part replaced by the host path that it is an
  // alias of; path itself when it is none.
  std::string AliasedPath(std::string path) const;
  void AliasPath(std::string& path) const;
  bool HasAliases() const { return !Aliases.empty(); }

 private:
  // One directory's names in enumeration order, and their index.
  struct tListing {
    timespec Modified{};
    std::vector<std::string> Names;
    tFoldedNameIndex Index;
    const std::string* Find(std::string_view name);
  };
  tListing* Remembered(std::string_view dir, const std::string** hostDir = nullptr);

  std::unordered_map<std::string, tListing> Directories;
  std::unordered_map<std::string, std::string> Aliases;
  // The scan looks up many names in one directory after another: the last
  // directory found is tried first. Entries are never removed, so the
  // pointers stay valid.
  struct {
    std::string Dir;
    const std::string* HostDir = nullptr;
    tListing* Names = nullptr;
  } Last;
};
