#pragma once

#include "testing/TempFolder.h"

#include <clocale>
#include <cstdlib>
#include <string>

// Switches LC_NUMERIC to a German locale (decimal comma) built into a temporary
// folder, so tests do not depend on which locales the machine has generated.
class CommaDecimalLocale {
public:
    CommaDecimalLocale() : previous_(std::setlocale(LC_NUMERIC, nullptr))
    {
        const std::string command = "localedef -i de_DE -f UTF-8 '" + folder_.file("de_DE.UTF-8") +
                                    "' >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0) {
            return;
        }
        ::setenv("LOCPATH", folder_.path().c_str(), 1);
        active_ = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    }
    ~CommaDecimalLocale()
    {
        std::setlocale(LC_NUMERIC, previous_.c_str());
        ::unsetenv("LOCPATH");
    }
    CommaDecimalLocale(const CommaDecimalLocale&) = delete;
    CommaDecimalLocale& operator=(const CommaDecimalLocale&) = delete;

    bool active() const { return active_; }

private:
    ostra::testing::TempFolder folder_;
    std::string previous_;
    bool active_ = false;
};
