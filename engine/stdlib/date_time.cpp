// Datetime conversions, the timezone setting and the calendar rules.
#include "engine/stdlib/date_time.h"

#include <cmath>

#include "engine/code/date_provider.h"
#include "engine/stdlib/stdlib_state.h"
#include "engine/value/convert.h"

// Converts between the datetime number, whole seconds since 1970 and calendar fields, with one
// shared flag choosing the C library's UTC or local functions in both directions. Reading goes
// from datetime to seconds to fields, building goes back the same way, and a negative second count
// means failure on either path. The flag must stay the same between taking fields and converting
// them back, or the time shifts by the zone's offset.
int64_t Date_ToSeconds(double datetime) { return Double_TruncToInt64((datetime - DATE_UNIX_EPOCH) * 86400.0); }

double Date_FromSeconds(int64_t seconds) {
    // The half second absorbs rounding, because Date_ToSeconds cuts: 10 seconds are stored as 10.5
    // and read back as 10.
    return (static_cast<double>(seconds) + 0.5) / 86400.0 + DATE_UNIX_EPOCH;
}

void Date_SetUtc(bool utc) { Stdlib_State().utc = utc; }
bool Date_IsUtc() { return Stdlib_State().utc; }

bool Date_ToFields(double datetime, std::tm* out) {
    // Stops NaN and infinity before the conversion to an integer.
    if (!std::isfinite(datetime)) return false;
    const int64_t seconds = Date_ToSeconds(datetime);
    if (seconds < 0) return false;
    const std::time_t t = static_cast<std::time_t>(seconds);
    return (Stdlib_State().utc ? gmtime_r(&t, out) : localtime_r(&t, out)) != nullptr;
}

int64_t Date_SecondsOfFields(std::tm fields) {
    // -1 leaves daylight saving to mktime. The parameter is a copy, so the library's normalising
    // does not reach the caller's fields.
    fields.tm_isdst = -1;
    const std::time_t t = Stdlib_State().utc ? timegm(&fields) : std::mktime(&fields);
    return t < 0 ? -1 : static_cast<int64_t>(t);
}

bool Date_CurrentTm(std::tm* out) {
    const std::time_t now = std::time(nullptr);
    return (Stdlib_State().utc ? gmtime_r(&now, out) : localtime_r(&now, out)) != nullptr;
}

double Date_CurrentDatetime() { return Date_FromSeconds(static_cast<int64_t>(std::time(nullptr))); }

bool Date_IsLeapYear(int64_t year) { return year % 4 == 0 && (year % 400 == 0 || year % 100 != 0); }

int Date_DaysInMonth(int64_t year, int month) {
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && Date_IsLeapYear(year) ? 29 : kDays[month - 1];
}

int64_t Date_SecondOfYear(int64_t year, int month, int64_t day, int64_t hour, int64_t minute, int64_t second) {
    if (year < 0) return 0;
    int64_t days = 0;
    // Adds the full months before this one: for 1 March 2024 that is 31 + 29, and 60 + 1 - 1
    // leaves 60 whole days.
    for (int m = 1; m < month && m <= 12; ++m) days += Date_DaysInMonth(year, m);
    return (days + day - 1) * 86400 + hour * 3600 + minute * 60 + second;
}

namespace {

class CEngineDateProvider final : public IDateProvider {
public:
    bool CurrentTm(std::tm* out) override { return Date_CurrentTm(out); }
};

// Lives as long as the program, so the address and reference handed out below stay valid.
CEngineDateProvider g_provider;

}  // namespace

IDateProvider& Date_EngineProvider() { return g_provider; }

void Date_Install() {
    Date_SetProvider(&g_provider);
}
