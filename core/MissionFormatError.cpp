/*
 * Hands the message to std::runtime_error, whose what() gives it back.
 */
#include "core/MissionFormatError.h"

MissionFormatError::MissionFormatError(const std::string& message) : std::runtime_error(message) {}
