// The window of the driver's test program, as its tests find it.
#pragma once

constexpr wchar_t kTargetClass[] = L"UiDriverTarget";
constexpr wchar_t kTargetTitle[] = L"Driver target";
constexpr int kTargetEdit = 100;
constexpr int kTargetShowButton = 101;
constexpr int kTargetCheckBox = 102;
constexpr int kTargetQuitCommand = 200;
constexpr int kTargetQuitExitCode = 7;
