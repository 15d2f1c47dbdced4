// The "WAYPOINTNAMES" dialog: the waypoint name ids that the eight player
// waypoints of each team are announced with.
#include <cstdint>

#include "dialogs/small_dialogs.h"
#include "foundation/safeformat.h"
#include "mission/doc.h"
#include "mission/metafile_read_detail.h"
#include "platform/dialog.h"

namespace {

constexpr int kOk = 1;
constexpr int kCancel = 2;
constexpr int kNames = 8;
constexpr std::size_t kBoxMax = 31;

// A team's eight boxes, numbered up from the first, and its ids.
struct TeamBoxes {
    int first_box;
    int32_t (GeneralInfo::*names)[kNames];
};
constexpr TeamBoxes kTeams[] = {{5020, &GeneralInfo::wp_names_blue}, {5010, &GeneralInfo::wp_names_red}};

class WaypointNamesBehaviour : public DialogBehaviour {
public:
    void onInit(DialogHandle dlg) override {
        const GeneralInfo& info = doc_CurrentPage().info;
        for (const TeamBoxes& team : kTeams) {
            for (int k = 0; k < kNames; ++k) {
                dlg.setTextLimit(team.first_box + k, kBoxMax);
                dlg.setText(team.first_box + k, fmt_Format("%i", {(info.*team.names)[k]}));
            }
        }
    }

    // Cancel keeps what was typed, as OK does.
    void onCommand(DialogHandle dlg, int control, Notify what) override {
        if (what != Notify::Clicked || (control != kOk && control != kCancel)) return;
        GeneralInfo& info = doc_CurrentPage().info;
        for (const TeamBoxes& team : kTeams)
            for (int k = 0; k < kNames; ++k)
                (info.*team.names)[k] = metafile_ParseInt(dlg.text(team.first_box + k, kBoxMax).c_str());
        dlg.end(control);
    }
};

}  // namespace

int wpnames_RunDialog(WindowId owner) {
    WaypointNamesBehaviour behaviour;
    return ui_DialogModal("WAYPOINTNAMES", behaviour, owner);
}
