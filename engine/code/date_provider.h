// The calendar of the standard library (engine/stdlib) as the game-wide
// variables below it reach it: the current date and time in the time zone
// the game chose. The standard library installs its provider at start-up
// (Date_Install); until then, and in tests that install none, the null object
// answers with the local time of the system clock.
#pragma once

#include <ctime>

#include "engine/core/provider.h"

class IDateProvider {
public:
    // The current date and time; false (and *out unspecified) when the clock
    // cannot be read.
    virtual bool CurrentTm(std::tm* out) = 0;

protected:
    ~IDateProvider() = default;
};

// No calendar: the local time of the system clock.
class CNullDateProvider : public IDateProvider {
public:
    bool CurrentTm(std::tm* out) override;
};

// The installed provider (the null object until one is installed).
IDateProvider& Date_Provider();
// Installs a provider (null: the null object) and returns the one before.
IDateProvider* Date_SetProvider(IDateProvider* provider);
// True while the null object answers.
bool Date_ProviderIsNull();
