/*
 * Swaps in a text table built from the given sections as the TextTool for one scope, then puts the
 * previous one back; loaded() is false when table_FromBlock gave no table.
 */
#pragma once
#include <cstdint>
#include <vector>

#include "foundation/texttable.h"
#include "support/text_table_bytes.h"

// Registers a TextTool built from the sections for the scope, then restores
// the previous one.
class ScopedTextTool {
public:
    explicit ScopedTextTool(const std::vector<TextTableSection>& sections)
        : bytes_(test_TextTableBytes(sections)), saved_(TextTool_Table()) {
        table_ = table_FromBlock(bytes_.data(), static_cast<uint32_t>(bytes_.size()));
        TextTool_Set(table_);
    }
    ~ScopedTextTool() {
        // The previous table is restored before this one is freed, so the TextTool never points at
        // a freed table.
        TextTool_Set(saved_);
        if (table_ != nullptr) {
            table_Free(table_);
        }
    }
    ScopedTextTool(const ScopedTextTool&) = delete;
    ScopedTextTool& operator=(const ScopedTextTool&) = delete;
    bool loaded() const { return table_ != nullptr; }

private:
    std::vector<uint8_t> bytes_;
    const TextTable* saved_;
    const TextTable* table_ = nullptr;
};
