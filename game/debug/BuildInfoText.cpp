/*
 * On start, loads the build information and writes its one-line form into a label. Without a label
 * it warns and stops before reading the file.
 */
#include "game/debug/BuildInfoText.h"

#include "engine/core/DevLog.h"
#include "engine/scene/Scene.h"
#include "engine/services/AppInfo.h"
#include "game/debug/BuildInfoRuntime.h"

namespace floorbound {

void BuildInfoText::Start() {
    if (!label) {
        label = Ref<Label>(GetComponent<Label>());
    }
    if (!label) {
        DevLog::LogWarning("BuildInfoText on \"{0}\" has no label to write", Object().Path());
        return;
    }
    const BuildInfoRuntime info = BuildInfoRuntime::Load(BuildInfoRuntime::BuildFile());
    // The scene may have no AppInfo service; both device parts of the text then read "(NA)".
    const AppInfo* appInfo = GetScene().Services().appInfo;
    label->text =
        info.GetBuildInfoString(appInfo ? appInfo->OperatingSystem() : BuildInfoRuntime::NOT_AVAILABLE,
                                appInfo ? appInfo->DeviceModel() : BuildInfoRuntime::NOT_AVAILABLE);
}

} // namespace floorbound
