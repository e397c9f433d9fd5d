#pragma once

#include <QtGlobal>

// Keeps freed full-size frames in the heap for reuse, on every thread: a fresh 96 MB frame costs
// far more in first-touch page faults than the work done on it.
void keepLargeFramesForReuse();

// Asks for huge pages under a frame that is about to be filled: first touching 96 MB in 4 KB
// pages costs one page fault per page, which dominates loading a picture into fresh memory.
void adviseHugePages(void* frame, qint64 bytes);
