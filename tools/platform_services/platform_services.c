/* The platform services library the game's platform extension functions are
   bound to. No platform service is available: initialisation reports
   failure, queries answer 0 or the empty text, and every request is
   accepted and dropped. The functions match content/extensions.tsv. */

#define EXPORT __attribute__((visibility("default")))

static char g_empty[] = "";

EXPORT double steam_init(void) { return 0.0; }
EXPORT double steam_initialised(void) { return 0.0; }
EXPORT double steam_get_app_id(void) { return 0.0; }
EXPORT double steam_get_user_steam_id(void) { return 0.0; }
EXPORT char* steam_get_persona_name(void) { return g_empty; }
EXPORT double steam_stats_ready(void) { return 0.0; }
EXPORT double steam_set_stat_int(const char* name, double value) {
    (void)name;
    (void)value;
    return 0.0;
}
EXPORT double steam_get_stat_int(const char* name) {
    (void)name;
    return 0.0;
}
EXPORT double steam_set_achievement(const char* name) {
    (void)name;
    return 0.0;
}
EXPORT double steam_clear_rich_presence(void) { return 0.0; }
EXPORT double steam_is_overlay_activated(void) { return 0.0; }
EXPORT double steam_update(void) { return 0.0; }
EXPORT double steam_is_screenshot_requested(void) { return 0.0; }
EXPORT double steam_shutdown(void) { return 0.0; }
EXPORT double steam_send_screenshot(const char* file, double width, double height) {
    (void)file;
    (void)width;
    (void)height;
    return 0.0;
}
EXPORT double steam_set_rich_presence(const char* key, const char* value) {
    (void)key;
    (void)value;
    return 0.0;
}
EXPORT double steam_upload_score(const char* board, double score) {
    (void)board;
    (void)score;
    return 0.0;
}
EXPORT double steam_download_scores_around_user(const char* board, double above, double below) {
    (void)board;
    (void)above;
    (void)below;
    return -1.0;
}
