#pragma once
// Reads the command line into AppOptions. Both "--opt value" and "--opt=value" work;
// an unknown option or a bad value gives a message naming it.
#include <string>
#include <vector>

#include "app/AppOptions.h"

class CommandLine {
public:
    struct Result {
        bool ok = false;
        AppOptions options;
        std::string error;
    };
    // args without the program name.
    static Result Parse(const std::vector<std::string>& args);
    static std::string Usage();
};
