#pragma once

#include "browser/FolderModel.h"

#include <optional>

// The keys that step through the folder while the picture has the focus: Right and Page Down go
// on, Left, Page Up and Backspace go back, Home and End go to the ends. Space goes on only when
// released without a drag (`SpaceGesture`), so it is not here.
std::optional<FolderModel::Step> stepForKey(int key);
