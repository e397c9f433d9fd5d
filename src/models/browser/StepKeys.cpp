/*
 * Maps a key code to a folder step. Keys that share a step fall through to one return, and any
 * other key gives no step.
 */
#include "browser/StepKeys.h"

std::optional<FolderModel::Step> stepForKey(int key)
{
    switch (key) {
    case Qt::Key_Right:
    case Qt::Key_PageDown:
        return FolderModel::Step::Next;
    case Qt::Key_Left:
    case Qt::Key_PageUp:
    case Qt::Key_Backspace:
        return FolderModel::Step::Previous;
    case Qt::Key_Home:
        return FolderModel::Step::Start;
    case Qt::Key_End:
        return FolderModel::Step::End;
    default:
        return std::nullopt;
    }
}
