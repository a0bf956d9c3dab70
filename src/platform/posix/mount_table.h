// The host's drives: C is the file system mounted on "/", every further
// storage file system takes the next letter in the order of the mount table.
#pragma once

#include <string>
#include <vector>

struct tMountedDrive {
  char Letter;
  std::string MountPoint;
  std::string FileSystem;
};

// Drives of a mount table in the /proc/self/mounts format.
std::vector<tMountedDrive> DrivesOfMountTable(const std::string& table);
// Drives of this host (read once).
const std::vector<tMountedDrive>& HostDrives();
const tMountedDrive* HostDrive(char letter);
