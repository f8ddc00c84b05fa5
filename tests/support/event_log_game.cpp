// The logging game of the frame-step, start-up and input event tests.
#include "tests/support/event_log_game.h"

#include <map>
#include <optional>
#include <tuple>

#include "engine/object/event_dispatch.h"
#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "tools/datafile/datafile.h"
#include "tools/datafile/object_chunk.h"
#include "tools/datafile/room_chunk.h"

namespace {

using ActionKey = std::tuple<int32_t, int32_t, int32_t>;
// A function-local static, so the map exists from its first use whatever the order of static
// initialisation. A key of object, type and subtype holds one action at most.
std::map<ActionKey, EventAction>& Actions() {
    static std::map<ActionKey, EventAction> actions;
    return actions;
}

// Create, destroy and draw drop their subtype, while alarm, key and mouse events append it: an
// alarm event of subtype 2 reads "alarm 2". Tests compare these texts, so a changed word changes
// what they must expect.
std::string EventName(int32_t type, int32_t subtype) {
    switch (type) {
        case EVENT_CREATE: return "create";
        case EVENT_DESTROY: return "destroy";
        case EVENT_ALARM: return "alarm " + std::to_string(subtype);
        case EVENT_STEP:
            // A subtype that is neither begin nor end reads as the plain step.
            return subtype == EVENT_STEP_BEGIN ? "begin step" : subtype == EVENT_STEP_END ? "end step" : "step";
        case EVENT_DRAW: return "draw";
        case EVENT_KEYBOARD: return "keyboard " + std::to_string(subtype);
        case EVENT_KEYPRESS: return "key press " + std::to_string(subtype);
        case EVENT_KEYRELEASE: return "key release " + std::to_string(subtype);
        case EVENT_MOUSE: return "mouse " + std::to_string(subtype);
        case EVENT_OTHER:
            switch (subtype) {
                case EVENT_OTHER_OUTSIDE: return "outside";
                case EVENT_OTHER_GAME_START: return "game start";
                case EVENT_OTHER_GAME_END: return "game end";
                case EVENT_OTHER_ROOM_START: return "room start";
                case EVENT_OTHER_ROOM_END: return "room end";
                default: break;
            }
            // Leaves the outer switch, so an unlisted subtype falls to the numeric text below just
            // as an unlisted type does.
            break;
        default: break;
    }
    return "event " + std::to_string(type) + " " + std::to_string(subtype);
}

// An empty function stands for no probe, and the handler tests for that before calling.
std::function<void()>& Probe() {
    static std::function<void()> probe;
    return probe;
}

}  // namespace

std::vector<std::string>& EventLog() {
    static std::vector<std::string> log;
    return log;
}

// A second call for the same three numbers replaces the earlier action.
void EventLog_On(int32_t object, int32_t type, int32_t subtype, EventAction action) {
    Actions()[ActionKey{object, type, subtype}] = std::move(action);
}

void EventLog_SetProbe(std::function<void()> probe) { Probe() = std::move(probe); }

// The three statics outlive a single test, so without this call entries, actions and the probe
// carry over to the next test in the process.
void EventLog_Reset() {
    EventLog().clear();
    Actions().clear();
    Probe() = nullptr;
}

void EventLog_Handler(ZMObjectBase* self, ZMObjectBase*) {
    // Comes before the push below, so entries the probe appends stand ahead of this event's own.
    // The check is needed because calling an empty std::function throws.
    if (Probe()) Probe()();
    // A copy, so the name logged and the key looked up stay those of this event.
    const EventContext context = Event_GetContext();
    const std::string name = EventName(context.type, context.number);
    // Logged before the action runs, so whatever the action appends follows it. Object 2's alarm 0
    // gives "obj2 alarm 0"; object 0's gives "alarm 0".
    EventLog().push_back(context.object == 0 ? name : "obj" + std::to_string(context.object) + " " + name);
    // The downcast is made only for a self whose kind says instance; otherwise the action receives
    // null and must allow for it.
    CInstance* instance = self && self->m_kind == OBJECT_KIND_INSTANCE ? static_cast<CInstance*>(self) : nullptr;
    // Looked up by the object in the context, not by one read from self.
    auto found = Actions().find(ActionKey{context.object, context.type, context.number});
    if (found != Actions().end() && found->second) found->second(instance);
}

std::vector<uint8_t> EventLog_GameFile(const EventLogGameDesc& desc) {
    datafile::DataFileWriter writer;
    datafile::GeneralInfo info;
    info.windowWidth = desc.windowWidth;
    info.windowHeight = desc.windowHeight;
    info.roomOrder.assign(desc.roomOrder.begin(), desc.roomOrder.end());
    writer.WriteGeneral(info);

    std::vector<std::optional<datafile::ObjectRecord>> objects;
    // The position in the description is the index that rooms place and that EventLog_On takes, so
    // the order must be kept.
    for (size_t i = 0; i < desc.objects.size(); ++i) {
        datafile::ObjectRecord object;
        object.name = "o_log" + std::to_string(i);
        // Every event gets the same code index; the handler tells them apart by the dispatch
        // context alone.
        for (const auto& [type, subtype] : desc.objects[i].events) object.On(type, subtype, desc.handlerCode);
        objects.push_back(object);
    }
    datafile::WriteObjects(writer, objects);

    std::vector<std::optional<datafile::RoomRecord>> rooms;
    // Counts on across rooms, so no two placed instances share an id: with two objects in the
    // first room they take 100001 and 100002, and the second room starts at 100003.
    int32_t nextId = 100001;
    for (size_t i = 0; i < desc.rooms.size(); ++i) {
        datafile::RoomRecord room;
        room.name = "rm_log" + std::to_string(i);
        datafile::RoomLayerRecord layer;
        layer.name = std::string("Instances");
        layer.id = 1;
        layer.type = datafile::kLayerInstances;
        for (int32_t objectIndex : desc.rooms[i].objects) {
            datafile::RoomInstanceRecord placed;
            placed.x = -50;
            placed.y = 10;
            placed.objectIndex = objectIndex;
            placed.id = nextId++;
            room.instances.push_back(placed);
            // The instance record goes to the room and its id to the layer, so both must carry the
            // same number.
            layer.instanceIds.push_back(placed.id);
        }
        room.layers = {layer};
        rooms.push_back(room);
    }
    datafile::WriteRooms(writer, rooms);
    if (!desc.optionConstants.empty()) {
        datafile::OptionsInfo options;
        for (const auto& [name, value] : desc.optionConstants) options.constants.push_back({name, value});
        writer.WriteOptions(options);
    }
    if (!desc.scripts.empty()) {
        std::vector<std::optional<datafile::ScriptEntry>> scripts;
        for (const auto& [name, codeIndex] : desc.scripts) {
            datafile::ScriptEntry script;
            script.name = name;
            script.codeIndex = codeIndex;
            scripts.push_back(script);
        }
        writer.WriteScripts(scripts);
    }
    // Written even when the lists are empty, unlike the options, scripts and extensions around
    // them.
    writer.WriteGlobalInitCode(desc.globalInit);
    writer.WriteGameEndCode(desc.gameEnd);
    if (!desc.extensionInit.empty()) {
        datafile::ExtensionPackage package;
        package.folderName = std::string("Tests");
        package.name = std::string("Tests");
        package.version = std::string("1.0.0");
        datafile::ExtensionFile file;
        file.fileName = std::string("tests.tsk");
        file.initFunction = desc.extensionInit;
        package.files = {file};
        writer.WriteExtensions({package});
    }
    if (desc.unknownChunk) writer.WriteRawChunk("ZZZZ", {1, 2, 3, 4});
    return writer.Finish();
}
