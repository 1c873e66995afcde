/*
 * Builds a JSON picture of a scene and writes it either as one indented file or as a single line
 * added to a trace that stays open between calls.
 */
#include "engine/app/StateDump.h"

#include "engine/scene/Scene.h"

#include <fstream>

namespace floorbound {

nlohmann::json BuildStateDump(Scene& scene) {
    nlohmann::json dump = nlohmann::json::object();
    dump["frames"] = scene.GetTime().FrameCount();
    dump["time"] = scene.GetTime().TimeSinceStart();
    dump["unscaledTime"] = scene.GetTime().UnscaledTime();
    dump["scene"] = scene.Name();
    dump["objects"] = scene.ObjectCount();
    // Invoked once the basic fields are in, so a listener that sets one of the same keys replaces
    // its value.
    scene.onStateDump.Invoke(dump);
    return dump;
}

ServiceResult WriteStateDump(Scene& scene, const std::filesystem::path& file) {
    const nlohmann::json dump = BuildStateDump(scene);
    std::ofstream stream(file, std::ios::trunc);
    stream << dump.dump(2) << '\n';
    // Closed before the test because buffered text may reach the file only here; a failure to open
    // or to write stays in the stream's state until then.
    stream.close();
    if (!stream) {
        return ServiceResult::Failure("cannot write the state dump to " + file.string());
    }
    return ServiceResult::Success();
}

StateTrace::StateTrace(const std::filesystem::path& file) : file(file), stream(file, std::ios::trunc) {}

ServiceResult StateTrace::Write(Scene& scene) {
    stream << BuildStateDump(scene).dump() << '\n';
    // Flushed line by line, so a failed write shows in this call and earlier lines outlast an
    // abnormal end of the run.
    stream.flush();
    if (!stream) {
        return ServiceResult::Failure("cannot write the state trace to " + file.string());
    }
    return ServiceResult::Success();
}

} // namespace floorbound
