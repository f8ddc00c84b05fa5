// The date builtins: making, taking apart, adding to, comparing and printing
// datetimes, and the timezone switch.
#include <cmath>
#include <cstdint>
#include <ctime>

#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/core/error.h"
#include "engine/stdlib/date_time.h"
#include "engine/stdlib/string_internal.h"
#include "engine/value/value.h"
#include "platform/text/locale_text.h"

namespace {

// Implements the date functions that scripts call, as thin handlers over the shared datetime
// conversions. Many turn the datetime into calendar fields, read or change them, and return a
// field or convert back; the spans and the plain comparison work on the numbers directly. A
// missing argument reads as 0 instead of running past args. Both directions of conversion follow
// one timezone setting, which a handler here can switch for all later calls. The table at the end
// ties script names to handlers, several of them instances of the same template.
double Real(int argc, RValue* args, int i) { return i < argc ? Arg_GetReal(args, i) : 0.0; }
int32_t Int(int argc, RValue* args, int i) { return i < argc ? Arg_GetInt32(args, i) : 0; }

// The inverse conversion as a datetime; -1 seconds when it fails.
double DatetimeOf(const std::tm& fields) { return Date_FromSeconds(Date_SecondsOfFields(fields)); }

// Field readers: the value, or the failure value when d has no fields.
template <int (*Get)(const std::tm&), int Failure>
BUILTIN(FieldOf) {
    std::tm tm{};
    RValue_InitReal(result, Date_ToFields(Real(argc, args, 0), &tm) ? Get(tm) : Failure);
}

// std::tm counts years from 1900 and months from 0.
int Year(const std::tm& t) { return t.tm_year + 1900; }
int Month(const std::tm& t) { return t.tm_mon + 1; }
int Day(const std::tm& t) { return t.tm_mday; }
int Hour(const std::tm& t) { return t.tm_hour; }
int Minute(const std::tm& t) { return t.tm_min; }
int Second(const std::tm& t) { return t.tm_sec; }
int Weekday(const std::tm& t) { return t.tm_wday; }
int DaysInMonth(const std::tm& t) { return Date_DaysInMonth(Year(t), Month(t)); }
int DaysInYear(const std::tm& t) { return Date_IsLeapYear(Year(t)) ? 366 : 365; }
int LeapYear(const std::tm& t) { return Date_IsLeapYear(Year(t)) ? 1 : 0; }

// An offset of 1 makes day numbers start at 1: 1 January 00:00 is second 0, the extra day makes it
// 86400, and 86400 / 86400 is day 1. Hours, minutes and seconds of the year use offset 0 and count
// from 0.
int64_t SecondOfYear(const std::tm& t, int dayOffset) {
    return Date_SecondOfYear(Year(t), Month(t), t.tm_mday + dayOffset, t.tm_hour, t.tm_min, t.tm_sec);
}

// Of-the-year readers: SecondOfYear (day + offset) / divisor, 0 without fields.
template <int DayOffset, int64_t Divisor, int Failure>
BUILTIN(OfYear) {
    std::tm tm{};
    // The division is on whole numbers, so part units are dropped: 05:59 on 1 January is hour 5 of
    // the year.
    RValue_InitReal(result, Date_ToFields(Real(argc, args, 0), &tm)
                                ? static_cast<double>(SecondOfYear(tm, DayOffset) / Divisor)
                                : Failure);
}

enum Field { FIELD_YEAR, FIELD_MONTH, FIELD_WEEK, FIELD_DAY, FIELD_HOUR, FIELD_MINUTE, FIELD_SECOND };

// date_inc_*: n added to one field, converted back (overflow carries).
template <Field F>
BUILTIN(Increase) {
    std::tm tm{};
    // Set before the check, so the early return leaves -1 and the last line only has to replace
    // the number.
    RValue_InitReal(result, -1);
    if (!Date_ToFields(Real(argc, args, 0), &tm)) return;
    const int n = Int(argc, args, 1);
    switch (F) {
        case FIELD_YEAR: tm.tm_year += n; break;
        // The day is not clamped to the new month: 31 January plus one month is 31 February, which
        // converts to 3 March, or to 2 March in a leap year.
        case FIELD_MONTH: tm.tm_mon += n; break;
        case FIELD_WEEK: tm.tm_mday += 7 * n; break;
        case FIELD_DAY: tm.tm_mday += n; break;
        case FIELD_HOUR: tm.tm_hour += n; break;
        case FIELD_MINUTE: tm.tm_min += n; break;
        case FIELD_SECOND: tm.tm_sec += n; break;
    }
    result->real = DatetimeOf(tm);
}

// date_*_span: |d1 - d2| times the factor of the unit.
enum SpanUnit { SPAN_YEAR, SPAN_MONTH, SPAN_WEEK, SPAN_DAY, SPAN_HOUR, SPAN_MINUTE, SPAN_SECOND };
constexpr double kSpanFactor[] = {0.0027378507871321013, 0.03285420944558522, 0.14285714285714285, 1.0,
                                  24.0, 1440.0, 86400.0};

template <SpanUnit U>
BUILTIN(Span) {
    // No fields are needed, so dates before 1970 work too, and fractions stay: 1.5 days are 36
    // hours.
    RValue_InitReal(result, std::fabs(Real(argc, args, 0) - Real(argc, args, 1)) * kSpanFactor[U]);
}

int Compare(double a, double b) { return a == b ? 0 : (a > b ? 1 : -1); }

void Print(RValue* result, int argc, RValue* args, const char* format) {
    std::tm tm{};
    char text[1024];
    if (!Date_ToFields(Real(argc, args, 0), &tm) || Locale_FormatTime(text, sizeof text, format, tm) == 0) {
        StringResult_Set(result, "invalid time");
        return;
    }
    StringResult_Set(result, text);
}

}  // namespace

BUILTIN(F_DateCurrentDatetime) {
    RValue_InitReal(result, Date_CurrentDatetime());
}

BUILTIN(F_DateCreateDatetime) {
    RValue_InitReal(result, 0);
    std::tm tm{};
    const int32_t year = Int(argc, args, 0) - 1900;
    // Years before 1900 are raised to 1900, so the field is never negative.
    tm.tm_year = year < 0 ? 0 : year;
    tm.tm_mon = Int(argc, args, 1) - 1;
    tm.tm_mday = Int(argc, args, 2);
    tm.tm_hour = Int(argc, args, 3);
    tm.tm_min = Int(argc, args, 4);
    tm.tm_sec = Int(argc, args, 5);
    // Fields out of range carry over instead of failing: month 13 of 2023 becomes January 2024.
    // F_DateValidDatetime is the strict test.
    const int64_t seconds = Date_SecondsOfFields(tm);
    if (seconds < 0) {
        ReportError("invalid date conversion - dates earlier than 1 Jan 1970 will be incorrect");
        return;
    }
    result->real = Date_FromSeconds(seconds);
}

BUILTIN(F_DateValidDatetime) {
    const int32_t y = Int(argc, args, 0), mo = Int(argc, args, 1), d = Int(argc, args, 2);
    const int32_t h = Int(argc, args, 3), mi = Int(argc, args, 4), s = Int(argc, args, 5);
    // Nothing is converted or carried, so the timezone setting plays no part: 29 February passes
    // for 2024 and fails for 2023.
    const bool valid = y >= 1970 && mo >= 1 && mo <= 12 && d >= 1 && d <= Date_DaysInMonth(y, mo) && h >= 0 &&
                       h <= 23 && mi >= 0 && mi <= 59 && s >= 0 && s <= 59;
    RValue_InitReal(result, valid ? 1 : 0);
}

BUILTIN(F_DateGetWeek) {
    std::tm tm{};
    // The day of the year, counted from 1, is divided by 7 and cut: 1 to 6 January give 0 and 7
    // January gives 1. The inner whole-number division drops the time of day.
    RValue_InitReal(result, Date_ToFields(Real(argc, args, 0), &tm)
                                ? std::floor(static_cast<double>(SecondOfYear(tm, 1) / 86400) / 7.0)
                                : -1);
}

BUILTIN(F_DateCompareDatetime) { RValue_InitReal(result, Compare(Real(argc, args, 0), Real(argc, args, 1))); }

// Dates and times without fields (before 1970) compare by their whole days
// and by their fractions of a day.
BUILTIN(F_DateCompareDate) {
    const double d1 = Real(argc, args, 0), d2 = Real(argc, args, 1);
    std::tm a{}, b{};
    if (!Date_ToFields(d1, &a) || !Date_ToFields(d2, &b)) {
        RValue_InitReal(result, Compare(std::floor(d1), std::floor(d2)));
        return;
    }
    auto key = [](const std::tm& t) { return (t.tm_year + 1900) * 366.0 + (t.tm_mon + 1) * 31.0 + t.tm_mday; };
    RValue_InitReal(result, Compare(key(a), key(b)));
}

BUILTIN(F_DateCompareTime) {
    const double d1 = Real(argc, args, 0), d2 = Real(argc, args, 1);
    std::tm a{}, b{};
    if (!Date_ToFields(d1, &a) || !Date_ToFields(d2, &b)) {
        // Both values switch to fractions when either has no fields, so they are compared on the
        // same scale. Taking the floor keeps the fraction positive for negative datetimes: -0.25
        // gives 0.75.
        RValue_InitReal(result, Compare(d1 - std::floor(d1), d2 - std::floor(d2)));
        return;
    }
    // Seconds since midnight: 01:02:03 gives 3723.
    auto key = [](const std::tm& t) { return (t.tm_hour * 60.0 + t.tm_min) * 60.0 + t.tm_sec; };
    RValue_InitReal(result, Compare(key(a), key(b)));
}

BUILTIN(F_DateDateOf) {
    std::tm tm{};
    RValue_InitReal(result, -1);
    if (!Date_ToFields(Real(argc, args, 0), &tm)) return;
    // The result is midnight in the current setting plus the half second that Date_FromSeconds
    // adds, so it is not a whole number even in UTC.
    tm.tm_hour = tm.tm_min = tm.tm_sec = 0;
    result->real = DatetimeOf(tm);
}

BUILTIN(F_DateTimeOf) {
    std::tm tm{};
    RValue_InitReal(result, -1);
    if (!Date_ToFields(Real(argc, args, 0), &tm)) return;
    // Moves the time of day onto 1 January 1970, a Thursday, hence weekday 4. mktime and timegm
    // ignore the weekday and the day of the year on input; year, month and day decide.
    tm.tm_year = 70;
    tm.tm_mon = 0;
    tm.tm_mday = 1;
    tm.tm_wday = 4;
    tm.tm_yday = 0;
    result->real = DatetimeOf(tm);
}

// In strftime terms %c is the locale's date with time, %x the date alone and %X the time alone.
BUILTIN(F_DateDatetimeString) { Print(result, argc, args, "%c"); }
BUILTIN(F_DateDateString) { Print(result, argc, args, "%x"); }
BUILTIN(F_DateTimeString) { Print(result, argc, args, "%X"); }

BUILTIN(F_DateIsToday) {
    std::tm tm{}, now{};
    // Both sides are read in the current setting, so the answer can differ between UTC and local
    // time. A date without fields answers 0.
    const bool same = Date_ToFields(Real(argc, args, 0), &tm) && Date_CurrentTm(&now) &&
                      tm.tm_year == now.tm_year && tm.tm_mon == now.tm_mon && tm.tm_yday == now.tm_yday;
    RValue_InitReal(result, same ? 1 : 0);
}

BUILTIN(F_DateSetTimezone) {
    // Any non-zero number selects UTC. Datetimes a script already holds keep their value, but the
    // fields read from them afterwards can differ.
    Date_SetUtc(Real(argc, args, 0) != 0.0);
    RValue_InitReal(result, 0);
}

BUILTIN(F_DateGetTimezone) {
    RValue_InitReal(result, Date_IsUtc() ? 1 : 0);
}

void Misc_RegisterDateBuiltins() {
    // The number in each entry matches how many arguments its handler reads. The template
    // arguments set the answer for a date without fields: -1 for plain fields, 0 for of-the-year
    // values, days in the month and leap year, 365 for days in the year.
    static const BuiltinEntry kEntries[] = {
        {"date_current_datetime", F_DateCurrentDatetime, 0},
        {"date_create_datetime", F_DateCreateDatetime, 6},
        {"date_valid_datetime", F_DateValidDatetime, 6},
        {"date_inc_year", Increase<FIELD_YEAR>, 2},
        {"date_inc_month", Increase<FIELD_MONTH>, 2},
        {"date_inc_week", Increase<FIELD_WEEK>, 2},
        {"date_inc_day", Increase<FIELD_DAY>, 2},
        {"date_inc_hour", Increase<FIELD_HOUR>, 2},
        {"date_inc_minute", Increase<FIELD_MINUTE>, 2},
        {"date_inc_second", Increase<FIELD_SECOND>, 2},
        {"date_get_year", FieldOf<Year, -1>, 1},
        {"date_get_month", FieldOf<Month, -1>, 1},
        {"date_get_week", F_DateGetWeek, 1},
        {"date_get_day", FieldOf<Day, -1>, 1},
        {"date_get_hour", FieldOf<Hour, -1>, 1},
        {"date_get_minute", FieldOf<Minute, -1>, 1},
        {"date_get_second", FieldOf<Second, -1>, 1},
        {"date_get_weekday", FieldOf<Weekday, -1>, 1},
        {"date_get_day_of_year", OfYear<1, 86400, 0>, 1},
        {"date_get_hour_of_year", OfYear<0, 3600, 0>, 1},
        {"date_get_minute_of_year", OfYear<0, 60, 0>, 1},
        {"date_get_second_of_year", OfYear<0, 1, 0>, 1},
        {"date_year_span", Span<SPAN_YEAR>, 2},
        {"date_month_span", Span<SPAN_MONTH>, 2},
        {"date_week_span", Span<SPAN_WEEK>, 2},
        {"date_day_span", Span<SPAN_DAY>, 2},
        {"date_hour_span", Span<SPAN_HOUR>, 2},
        {"date_minute_span", Span<SPAN_MINUTE>, 2},
        {"date_second_span", Span<SPAN_SECOND>, 2},
        {"date_compare_datetime", F_DateCompareDatetime, 2},
        {"date_compare_date", F_DateCompareDate, 2},
        {"date_compare_time", F_DateCompareTime, 2},
        {"date_date_of", F_DateDateOf, 1},
        {"date_time_of", F_DateTimeOf, 1},
        {"date_datetime_string", F_DateDatetimeString, 1},
        {"date_date_string", F_DateDateString, 1},
        {"date_time_string", F_DateTimeString, 1},
        {"date_days_in_month", FieldOf<DaysInMonth, 0>, 1},
        {"date_days_in_year", FieldOf<DaysInYear, 365>, 1},
        {"date_leap_year", FieldOf<LeapYear, 0>, 1},
        {"date_is_today", F_DateIsToday, 1},
        {"date_set_timezone", F_DateSetTimezone, 1},
        {"date_get_timezone", F_DateGetTimezone, 0},
    };
    RegisterBuiltins(kEntries);
}
