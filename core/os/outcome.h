#pragma once
// What an operation on the system gives: its value, or the reason it has none, in
// the system's words (a file's name with them where one is concerned) and with the
// system's error number. Every read and write of the os layer answers in this one
// shape, so that a caller tests it one way, and never asks the system a second time
// why it failed.

#include <string>
#include <utility>
#include <variant>

/// The value of an operation that gives nothing but its success.
struct Done {};

/// The reason an operation failed, and errno when the system gave one (else 0).
struct Failure {
    std::string reason;
    int error = 0;
};

template <typename T = Done> class Outcome {
public:
    Outcome(T value) : FState(std::in_place_index<0>, std::move(value)) {}
    Outcome(Failure failure) : FState(std::in_place_index<1>, std::move(failure)) {}

    /// Whether the operation succeeded.
    explicit operator bool() const { return FState.index() == 0; }
    T& operator*() & { return std::get<0>(FState); }
    const T& operator*() const& { return std::get<0>(FState); }
    T&& operator*() && { return std::get<0>(std::move(FState)); }
    T* operator->() { return &std::get<0>(FState); }
    const T* operator->() const { return &std::get<0>(FState); }
    /// The value, or other when there is none.
    T ValueOr(T other) const& { return *this ? **this : std::move(other); }
    T ValueOr(T other) && { return *this ? std::get<0>(std::move(FState)) : std::move(other); }

    /// Why it failed; empty when it did not.
    const std::string& Reason() const { return *this ? NoReason() : std::get<1>(FState).reason; }
    /// The system's error number for the failure; 0 when it succeeded or the
    /// refusal was the program's own (a file that is not a regular one, say).
    int Error() const { return *this ? 0 : std::get<1>(FState).error; }

private:
    static const std::string& NoReason()
    {
        static const std::string none;
        return none;
    }

    std::variant<T, Failure> FState;
};
