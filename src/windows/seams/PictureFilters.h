#pragma once

#include <QString>

// The file dialogs' filters for pictures, shared by the picture commands and the shape windows.
// The open filter is in the installed language; the save filter names only formats.
QString pictureOpenFilter();
QString pictureSaveFilter();
