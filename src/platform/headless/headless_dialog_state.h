#pragma once
#include <cstddef>

#include "platform/headless/headless.h"

// An open (or ended) dialog of the headless binding. Records are never
// dropped while the platform lives, so a script's HeadlessDialog stays valid
// even after its dialog ended inside one of its own actions.
struct HeadlessPlatform::OpenDialog {
    OpenDialog(HeadlessPlatform& platform, WindowId id, const DialogTemplate& t, DialogBehaviour& b, std::size_t rec)
        : tmpl(&t), behaviour(&b), record(rec), user(platform, id, t.name) {}
    const DialogTemplate* tmpl;
    DialogBehaviour* behaviour;
    std::size_t record;  // index into HeadlessPlatform::dialogs
    bool ended = false;
    HeadlessDialog user;
};
