// Calendar time for scripts: the datetime (days since 30 December 1899, time
// of day as the fraction), its conversion to and from calendar fields in
// local time or UTC (one process-wide setting, local at start), and the month
// and leap-year rules. Main thread only.
#pragma once

#include <cstdint>
#include <ctime>

constexpr double DATE_UNIX_EPOCH = 25569.0;  // 1 January 1970 00:00

// Seconds since 1970 (datetime - 25569) x 86400, cut toward zero.
int64_t Date_ToSeconds(double datetime);
// (seconds + 0.5) / 86400 + 25569.
double Date_FromSeconds(int64_t seconds);

void Date_SetUtc(bool utc);
bool Date_IsUtc();

// The fields of a datetime in the current setting; false for times before
// 1 January 1970 00:00 UTC (and what the C library cannot convert).
bool Date_ToFields(double datetime, std::tm* out);
// Seconds of the fields through the inverse conversion of the current
// setting (fields out of range carry over; daylight saving decided by the
// library); -1 when there is no such time at or after 1970.
int64_t Date_SecondsOfFields(std::tm fields);
// The fields of the current time in the current setting.
bool Date_CurrentTm(std::tm* out);
double Date_CurrentDatetime();

bool Date_IsLeapYear(int64_t year);
int Date_DaysInMonth(int64_t year, int month);  // month 1 to 12
// Seconds from the start of the year to the given moment (month 1 to 12); 0
// for a negative year.
int64_t Date_SecondOfYear(int64_t year, int month, int64_t day, int64_t hour, int64_t minute, int64_t second);

// Installs the calendar's provider (engine/code/date_provider.h: the current
// time in the chosen zone).
void Date_Install();
class IDateProvider;
IDateProvider& Date_EngineProvider();
// Misc_RegisterDateBuiltins (engine/code/function_table.h) registers the date
// builtins (the date group of the "Misc.." category).
