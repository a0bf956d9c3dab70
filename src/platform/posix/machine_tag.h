// What tells this machine's runs apart from the runs of every other that
// may share a directory (a network file system, containers on one host):
// the boot id with the process-id namespace, since a process id is this
// machine's only within one boot and one namespace.
#pragma once

#include <string>

// "b" + the boot id's hexadecimal digits + "p" + the namespace's number;
// "h" + the host name where /proc tells neither; UnknownMachine where
// nothing does. Read once.
const std::string& PosixMachinePart();
