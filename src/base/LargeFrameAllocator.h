#pragma once

// Keeps freed full-size frames in the heap for reuse: a fresh 96 MB frame costs far more in
// first-touch page faults than the work done on it.
void keepLargeFramesForReuse();
