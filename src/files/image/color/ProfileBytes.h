#pragma once

#include <QByteArray>

// An lcms2 profile (a cmsHPROFILE) saved as ICC bytes; empty when it cannot be saved.
QByteArray profileBytes(void* profile);
