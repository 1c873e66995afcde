#pragma once

#include "SaveInspectorCommandLine.h"

namespace floorbound {

// Exit statuses of floorbound-save.
inline constexpr int inspectorSuccess = 0;
inline constexpr int inspectorRefused = 1;
inline constexpr int inspectorUsage = 2;

// Runs the command; results go to standard output, messages to standard error.
int RunSaveInspector(const SaveInspectorCommandLine& commandLine);

} // namespace floorbound
