#pragma once
// An in-memory byte stream: bytes written at the end, and a position for reading.

#include <cstddef>
#include <string>
#include <string_view>

class TMemoryStream {
public:
    /// Empties the stream (size 0, position 0).
    void Clear()
    {
        FBytes.clear();
        FPosition = 0;
    }
    /// Appends bytes and moves the position behind them.
    void Write(const char* data, std::size_t size)
    {
        FBytes.append(data, size);
        FPosition = FBytes.size();
    }
    std::size_t Size() const { return FBytes.size(); }
    std::size_t Position() const { return FPosition; }
    void SetPosition(std::size_t position) { FPosition = position; }
    std::string_view Bytes() const { return FBytes; }

private:
    std::string FBytes;
    std::size_t FPosition = 0;
};
