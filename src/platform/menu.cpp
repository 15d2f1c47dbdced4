/*
 * Keeps every menu as a tree of shared nodes in one global table and gives out integer ids for
 * loaded menus and for the pop-ups inside them. Loading builds a fresh tree from a resource
 * template. A sub-menu id names the same node its parent's entry holds, so edits through either id
 * change one tree. Each edit reports the loaded menu that holds the node to the current platform,
 * and ids whose node no loaded menu reaches are erased.
 */
#include "platform/menu.h"

#include <map>
#include <set>

#include "platform/resources.h"
#include "platform/ui.h"

namespace {

struct MenuState {
    // A node with an id is held both here and by its parent entry, so erasing the id never frees a
    // node that is still in a tree.
    std::map<MenuId, std::shared_ptr<MenuNode>> nodes;  // every live id: loaded menus and sub-menus
    std::set<MenuId> roots;                               // the loaded menus
    // Ids are not reused while the state lives: the first load returns 1, the next id 2, and only
    // ui_ResetMenus starts again at 1.
    MenuId next_id = 1;
};
MenuState g_menus;

// Copies the template recursively, so each call yields a tree that shares no node with earlier
// loads.
std::shared_ptr<MenuNode> build(const std::vector<MenuTemplateEntry>& entries) {
    auto node = std::make_shared<MenuNode>();
    for (const auto& t : entries) {
        MenuEntry e;
        e.id = t.id;
        e.text = t.text;
        switch (t.kind) {
            case MenuTemplateEntry::Kind::Command: e.kind = MenuEntry::Kind::Command; break;
            case MenuTemplateEntry::Kind::Separator: e.kind = MenuEntry::Kind::Separator; break;
            case MenuTemplateEntry::Kind::Popup:
                e.kind = MenuEntry::Kind::Popup;
                e.popup = build(t.entries);
                break;
        }
        node->entries.push_back(std::move(e));
    }
    return node;
}

MenuNode* nodeOf(MenuId id) {
    auto it = g_menus.nodes.find(id);
    return it == g_menus.nodes.end() ? nullptr : it->second.get();
}

// Matches by address, not by content, so two loads of the same template never contain each other.
bool contains(const MenuNode& node, const MenuNode* wanted) {
    if (&node == wanted) return true;
    for (const auto& e : node.entries)
        if (e.popup && contains(*e.popup, wanted)) return true;
    return false;
}

// The loaded menu that holds `id` (itself when it is one); 0 when none does.
MenuId rootOf(MenuId id) {
    const MenuNode* node = nodeOf(id);
    if (!node) return kNoMenu;
    for (MenuId root : g_menus.roots)
        if (contains(*g_menus.nodes[root], node)) return root;
    return kNoMenu;
}

// Ends the ids whose node no loaded menu holds any more.
void dropUnreachable() {
    // A root contains itself, so loaded menus stay; an id whose node was cut from its parent, or
    // whose root was destroyed, is erased.
    for (auto it = g_menus.nodes.begin(); it != g_menus.nodes.end();) {
        bool reachable = false;
        for (MenuId root : g_menus.roots)
            if (contains(*g_menus.nodes[root], it->second.get())) reachable = true;
        it = reachable ? std::next(it) : g_menus.nodes.erase(it);
    }
}

// Reports the root rather than the sub-menu, and makes no call without a platform or for an id no
// loaded menu holds.
void changed(MenuId id) {
    Platform* p = ui_GetPlatform();
    MenuId root = rootOf(id);
    if (p && root != kNoMenu) p->menuChanged(root);
}

// The first command entry with the id, depth-first; its list and index.
bool findCommand(MenuNode& node, int command, std::vector<MenuEntry>*& list, std::size_t& index) {
    for (std::size_t i = 0; i < node.entries.size(); ++i) {
        MenuEntry& e = node.entries[i];
        if (e.kind == MenuEntry::Kind::Command && e.id == command) {
            list = &node.entries;
            index = i;
            return true;
        }
        if (e.popup && findCommand(*e.popup, command, list, index)) return true;
    }
    return false;
}

MenuEntry* commandEntry(MenuId menu, int command) {
    MenuNode* node = nodeOf(menu);
    std::vector<MenuEntry>* list = nullptr;
    std::size_t index = 0;
    if (!node || !findCommand(*node, command, list, index)) return nullptr;
    return &(*list)[index];
}

void collect(const MenuNode& node, std::vector<int>& out) {
    for (const auto& e : node.entries) {
        if (e.kind == MenuEntry::Kind::Command) out.push_back(e.id);
        if (e.popup) collect(*e.popup, out);
    }
}

}  // namespace

MenuId ui_LoadMenu(std::string_view name) {
    const MenuTemplate* t = resource_FindMenu(name);
    if (!t) return kNoMenu;
    const MenuId id = g_menus.next_id++;
    g_menus.nodes[id] = build(t->entries);
    g_menus.roots.insert(id);
    return id;
}

MenuId ui_SubMenu(MenuId menu, int position) {
    MenuNode* node = nodeOf(menu);
    if (!node || position < 0 || position >= static_cast<int>(node->entries.size())) return kNoMenu;
    const auto& popup = node->entries[position].popup;
    if (!popup) return kNoMenu;
    // Asking again for the same pop-up returns the id already given out, compared by node pointer.
    for (const auto& [id, n] : g_menus.nodes)
        if (n == popup) return id;
    const MenuId id = g_menus.next_id++;
    g_menus.nodes[id] = popup;
    return id;
}

void ui_DestroyMenu(MenuId menu) {
    // Only loaded menus can be destroyed; a sub-menu id or an unknown id changes nothing.
    if (!g_menus.roots.erase(menu)) return;
    dropUnreachable();
}

bool ui_SetMenuText(MenuId menu, int command, std::string_view text) {
    MenuEntry* e = commandEntry(menu, command);
    if (!e) return false;
    e->text = std::string(text);
    changed(menu);
    return true;
}

bool ui_SetMenuTextAt(MenuId menu, int position, std::string_view text) {
    MenuNode* node = nodeOf(menu);
    if (!node || position < 0 || position >= static_cast<int>(node->entries.size())) return false;
    if (node->entries[position].kind == MenuEntry::Kind::Separator) return false;
    node->entries[position].text = std::string(text);
    changed(menu);
    return true;
}

bool ui_CheckMenu(MenuId menu, int command, bool checked) {
    MenuEntry* e = commandEntry(menu, command);
    if (!e) return false;
    if (e->checked != checked) {
        e->checked = checked;
        changed(menu);
    }
    return true;
}

bool ui_DeleteMenuCommand(MenuId menu, int command) {
    MenuNode* node = nodeOf(menu);
    std::vector<MenuEntry>* list = nullptr;
    std::size_t index = 0;
    if (!node || !findCommand(*node, command, list, index)) return false;
    // Only command entries match, so the erased entry holds no pop-up and no sweep is needed,
    // unlike ui_DeleteMenuAt.
    list->erase(list->begin() + static_cast<std::ptrdiff_t>(index));
    changed(menu);
    return true;
}

bool ui_DeleteMenuAt(MenuId menu, int position) {
    MenuNode* node = nodeOf(menu);
    if (!node || position < 0 || position >= static_cast<int>(node->entries.size())) return false;
    node->entries.erase(node->entries.begin() + position);
    // The erased entry may be a pop-up with ids given out for it or its children; the sweep ends
    // them before the change is reported.
    dropUnreachable();
    changed(menu);
    return true;
}

const MenuNode* ui_MenuNode(MenuId menu) { return nodeOf(menu); }

std::vector<int> ui_MenuCommands(MenuId menu) {
    std::vector<int> out;
    if (const MenuNode* node = nodeOf(menu)) collect(*node, out);
    return out;
}

bool ui_MenuChecked(MenuId menu, int command) {
    const MenuEntry* e = commandEntry(menu, command);
    return e && e->checked;
}

std::string ui_MenuText(MenuId menu, int command) {
    const MenuEntry* e = commandEntry(menu, command);
    return e ? e->text : std::string();
}

void ui_SetWindowMenu(WindowId window, MenuId menu) {
    if (Platform* p = ui_GetPlatform()) p->setWindowMenu(window, menu);
}

int ui_PopupMenu(MenuId menu, WindowId owner, int x, int y) {
    Platform* p = ui_GetPlatform();
    if (!p || !nodeOf(menu)) return 0;
    const int command = p->popupMenu(menu, owner, x, y);
    // The owner's handler has run before the caller sees the result.
    if (command != 0) p->sendCommand(owner, command);
    return command;
}

void ui_ResetMenus() { g_menus = MenuState{}; }
