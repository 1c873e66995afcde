/*
 * Checks the authored key pair while content loads by doing a trial unscramble, which leaves the
 * process's key in use unchanged.
 */
#include "game/persistence/CustomSaveHandlerSettings.h"

#include "engine/content/ContentErrors.h"
#include "engine/content/ContentLookup.h"
#include "game/persistence/DeviceStorage.h"

namespace floorbound {

void CustomSaveHandlerSettings::CheckKeys(ContentContext& context) const {
    if (AppKey.empty()) {
        context.errors.Add(context.file, "AppKey",
                           "device-specific storage is not supported: the application key must be created "
                           "once (tools/create-app-key), committed, and never changed afterwards");
        // Stops here so that an empty AppKey gives one error; Unscramble() also answers none for
        // empty text and would add a second, misleading one.
        return;
    }
    if (!DeviceStorage::Unscramble(AppKey, SaveKey)) {
        // Neither key is shown: they are the product's secret.
        context.errors.Add(context.file, "AppKey",
                           "does not unscramble with this file's SaveKey to a cipher key (is one of the two "
                           "keys changed or cut?)");
    }
}

} // namespace floorbound
