#pragma once
#include "Prompts.h"

// Says nothing and answers every box with OK, for tools that run without a user.
class SilentPrompts final : public Prompts {
public:
    void DazuvuzBeep(unsigned) override {}
    int DazuvuzBox(const std::string&, const std::string&, unsigned) override { return IDOK; }
};
