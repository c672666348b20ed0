#pragma once
// Single-instance guard: a per-user lock file named after the program file, and its message box.

#include "core/platform/InstanceLock.h"

#include <string>

class QWidget;

namespace kommaflink {

// "kommaflink-<hex SHA-256 of the path>.lock"
std::string LockFileName(const std::string& canonicalProgramPath);

// The guard of the program: locks the file for this program path in LockDirectory().
LockResult GuardSingleInstance(InstanceLock& lock, const std::string& canonicalProgramPath);

// The guard's message box; returns when the user has confirmed it.
void ShowAlreadyRunning(QWidget* parent = nullptr);

inline constexpr const char* AlreadyRunningText = "Das Programm läuft bereits!";

} // namespace kommaflink
