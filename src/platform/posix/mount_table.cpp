/*
 * Turns the mount table into drive letters. DrivesOfMountTable works on text alone, line by line,
 * and holds the root apart from the others so that C comes first wherever its line stands.
 * HostDrives feeds it this process's mounts once and keeps the result, in which HostDrive looks
 * letters up.
 */
#include "platform/posix/mount_table.h"

#include <fstream>
#include <set>
#include <sstream>

namespace {
const std::set<std::string> StorageFileSystems = {
    "ext2", "ext3", "ext4",  "xfs",  "btrfs", "vfat",    "exfat", "ntfs",
    "ntfs3", "fuseblk", "f2fs", "zfs", "nfs", "nfs4", "cifs", "smb3",
    "iso9660", "udf"};

bool IsOctal(char c) { return c >= '0' && c <= '7'; }

// Mount points escape space, tab, newline and backslash as octal.
std::string Unescape(const std::string& s) {
  std::string r;
  for (size_t i = 0; i < s.size(); ++i) {
    // A first digit of at most 3 keeps the value within a byte: \040 gives 0 * 64 + 4 * 8 + 0 =
    // 32, a space. Any other backslash is copied as it stands.
    if (s[i] == '\\' && i + 3 < s.size() && IsOctal(s[i + 1]) && s[i + 1] <= '3' &&
        IsOctal(s[i + 2]) && IsOctal(s[i + 3])) {
      r += static_cast<char>((s[i + 1] - '0') * 64 + (s[i + 2] - '0') * 8 + (s[i + 3] - '0'));
      i += 3;
    } else {
      r += s[i];
    }
  }
  return r;
}
}  // namespace

std::vector<tMountedDrive> DrivesOfMountTable(const std::string& table) {
  std::vector<tMountedDrive> drives;
  tMountedDrive root{'C', "", ""};
  std::vector<tMountedDrive> others;
  std::set<std::string> seen;
  std::istringstream lines(table);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string device, mountPoint, type;
    if (!(fields >> device >> mountPoint >> type)) continue;
    mountPoint = Unescape(mountPoint);
    if (mountPoint == "/") {
      root = {'C', "/", type};  // the last mount on "/" is the visible one
      continue;
    }
    // A mount point listed twice keeps its first place and type, and so takes one letter.
    if (!StorageFileSystems.count(type) || seen.count(mountPoint)) continue;
    seen.insert(mountPoint);
    others.push_back({0, mountPoint, type});
  }
  if (!root.MountPoint.empty()) drives.push_back(root);
  char letter = 'D';
  for (tMountedDrive& drive : others) {
    // D to Z serve 23 drives; further ones are left out.
    if (letter > 'Z') break;
    drive.Letter = letter++;
    drives.push_back(drive);
  }
  return drives;
}

const std::vector<tMountedDrive>& HostDrives() {
  static const std::vector<tMountedDrive> drives = [] {
    std::ifstream in("/proc/self/mounts");
    std::stringstream text;
    text << in.rdbuf();
    std::vector<tMountedDrive> found = DrivesOfMountTable(text.str());
    // C is thus present even when the table could not be read.
    if (found.empty() || found.front().Letter != 'C')
      found.insert(found.begin(), tMountedDrive{'C', "/", "Unknown"});
    return found;
  }();
  return drives;
}

const tMountedDrive* HostDrive(char letter) {
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  for (const tMountedDrive& drive : HostDrives())
    if (drive.Letter == letter) return &drive;
  return nullptr;
}
