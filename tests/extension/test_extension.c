/* A small native extension library for the engine's tests: numeric and text
 * functions of each argument form, an export with the builtin signature, an
 * initialiser that keeps a copy of the runner interface, and init and final
 * functions that count their runs. */
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#define EXPORT __attribute__((visibility("default")))

/* The engine's 16-byte script value. */
typedef struct {
    union {
        double real;
        int64_t v64;
        void* ptr;
    };
    uint32_t flags;
    uint32_t kind;
} TestValue;

static const void* g_table[99];
static size_t g_tableSize;
static int g_calls;
static int g_started;
static int g_finished;
static char g_text[256];

EXPORT void ZMExtensionInitialise(const void* const* table, size_t size) {
    g_tableSize = size;
    if (size >= sizeof g_table) memcpy(g_table, table, sizeof g_table);
}

EXPORT double tx_interface_size(void) { return (double)g_tableSize; }

/* Reads a package option through runner-interface slot 96 of the kept copy. */
EXPORT double tx_option_real(const char* package, const char* option) {
    double (*read)(const char*, const char*) = (double (*)(const char*, const char*))g_table[96];
    return read ? read(package, option) : -1.0;
}

/* Allocates and frees through slots 4 and 6; 1 on success. */
EXPORT double tx_memory_roundtrip(void) {
    void* (*alloc)(int) = (void* (*)(int))g_table[4];
    void (*release)(void*) = (void (*)(void*))g_table[6];
    if (!alloc || !release) return 0.0;
    char* block = alloc(32);
    if (!block) return 0.0;
    strcpy(block, "ok");
    release(block);
    return 1.0;
}

EXPORT double tx_add(double a, double b) {
    ++g_calls;
    return a + b;
}

EXPORT double tx_calls(void) { return (double)g_calls; }

/* -1 for a null text. */
EXPORT double tx_length(const char* text) { return text ? (double)strlen(text) : -1.0; }

EXPORT double tx_number_seen(double value) { return value; }

EXPORT const char* tx_greet(const char* name, double times) {
    snprintf(g_text, sizeof g_text, "hello %s x%d", name ? name : "(null)", (int)times);
    return g_text;
}

EXPORT const char* tx_null_text(void) { return NULL; }

EXPORT double tx_sum6(double a, double b, double c, double d, double e, double f) {
    return a + 2 * b + 3 * c + 4 * d + 5 * e + 6 * f;
}

/* void tx_argc(RValue&, CInstance*, CInstance*, int, RValue*): the argument
 * count plus the first argument's number. */
EXPORT void tx_argc(TestValue* result, void* self, void* other, int argc, TestValue* args)
    __asm__("_Z7tx_argcR6RValueP9CInstanceS2_iPS_");
void tx_argc(TestValue* result, void* self, void* other, int argc, TestValue* args) {
    (void)self;
    (void)other;
    result->real = argc + (argc > 0 && args[0].kind == 0 ? args[0].real : 0.0);
    result->flags = 0;
    result->kind = 0;
}

EXPORT double tx_game_start(void) { return (double)++g_started; }
EXPORT double tx_game_end(void) { return (double)++g_finished; }
EXPORT double tx_started(void) { return (double)g_started; }
EXPORT double tx_finished(void) { return (double)g_finished; }

static char g_preGraphics[64];
EXPORT void PreGraphicsInitialisation(const char* argument) {
    snprintf(g_preGraphics, sizeof g_preGraphics, "%s", argument ? argument : "");
}
EXPORT double tx_pre_graphics_length(void) { return (double)strlen(g_preGraphics); }
