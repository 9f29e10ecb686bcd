#pragma once
// Pieces of one piece of work run at the same time: the chunks of a pass over the
// store, the parts of a long run of index keys. They run on the process's workers, one
// thread a processor started at the first need and kept: a ranked search cuts its work
// this way several times over, in each of its dictionaries at once, and a thread
// started for each piece would cost more than many of the pieces.

#include <cstddef>
#include <functional>

/// Calls run(i) for each i below count, at the same time on the calling thread and on
/// the workers, and returns once all have ended; the first exception one of them threw
/// (by i) is thrown here then. The calling thread takes the pieces no worker has begun,
/// so that a piece may itself run pieces at once. run must change nothing the others
/// share.
void RunAtOnce(std::size_t count, const std::function<void(std::size_t)>& run);
