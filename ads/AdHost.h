#pragma once
// The other end of the bridge: the host application that implements the named methods.
// A phone build hands the call to its activity; the desktop host draws placeholders.
#include <string>

class AdHost {
public:
    virtual ~AdHost() = default;
    // One named method with its single text argument.
    virtual void Call(const std::string& method, const std::string& parameter) = 0;

    // The host of this run; null while there is none (commands are then only recorded).
    static AdHost* current;
};
