/*
 * Builds a warning, moving the text in to spare a copy.
 */
#include "core/WarningTextClass.h"

WarningTextClass::WarningTextClass(std::string textWarning, int typeWarning)
    : text(std::move(textWarning)), type(typeWarning)
{
}
