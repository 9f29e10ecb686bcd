#pragma once
// Test seams that put themselves back: a test that fails half-way must not leave a
// changed global behind for the tests after it.

#include <utility>

/// Gives variable a value for the guard's life, then the value it had before.
template <typename T> class ScopedValue {
public:
    ScopedValue(T& variable, T value) : FVariable(variable), FSaved(std::move(variable)) { FVariable = std::move(value); }
    ~ScopedValue() { FVariable = std::move(FSaved); }
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;

private:
    T& FVariable;
    T FSaved;
};
