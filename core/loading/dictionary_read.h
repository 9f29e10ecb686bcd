#pragma once
// The dictionary file read into a record store, the one way every local load reads it:
// the window's load under its dialog, the read started before the window exists, the
// companion's. Whoever runs the read says between two pieces whether it goes on, and
// is told how far it got.

#include "core/dictionary/record_store.h"

#include <cstdint>
#include <string>

/// What a read asks of whoever runs it, between two pieces of the file.
class ReadPace {
public:
    virtual ~ReadPace() = default;
    /// Holds while the read is paused; then true to stop it.
    virtual bool Stop() = 0;
    /// total: the file's size; position: the record bytes read, two for each line end.
    virtual void Progress(std::int32_t total, std::int32_t position) = 0;
};

/// Empties store and reads the text file fileName into it, one record a line: mapped
/// from the page cache and viewed there when it can be, read piece by piece otherwise
/// (RecordCutter), reporting to pace at the start, after each piece and at the end.
/// Returns whether the whole file was read: a stop keeps the records read before it.
/// Throws std::runtime_error naming the file when it cannot be read (the records read
/// until then stay), std::range_error for a file of 2 GiB or more, before reading.
bool ReadDictionaryFile(const std::string& fileName, RecordStore& store, ReadPace& pace);
