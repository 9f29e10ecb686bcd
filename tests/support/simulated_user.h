#pragma once
// The program run by another user, through the system-call table, for the guard's
// life: whoever runs the tests, a folder can belong to root or to someone else, and
// root can be the one running the program, without any change of the real owners.

#include "core/os/system_calls.h"

#include <map>
#include <string>

class SimulatedUser {
public:
    /// The program runs as uid; each path of owners (no "/" at its end) belongs to its
    /// uid. Anyone but root may write only to what belongs to them.
    SimulatedUser(uid_t uid, std::map<std::string, uid_t> owners);
    ~SimulatedUser();
    SimulatedUser(const SimulatedUser&) = delete;
    SimulatedUser& operator=(const SimulatedUser&) = delete;

private:
    SystemCallTable FSaved;
};
