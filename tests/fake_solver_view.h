#pragma once
// A window stand-in for the solver: marks and texts per field, and a record of what the
// solver showed.
#include <array>
#include <string>
#include <vector>

#include "core/solver.h"

struct ShownMessage {
    std::string text;
    trigolo::MessageKind kind;
};

class FakeSolverView : public trigolo::SolverView {
public:
    std::array<bool, 7> marked{};
    std::array<std::string, 7> text{};
    std::vector<ShownMessage> messages;
    int writes = 0;
    int busyChanges = 0;
    bool busy = false;

    // Marks exactly the given fields with their texts.
    void Enter(std::initializer_list<std::pair<int, const char*>> values) {
        marked.fill(false);
        for (auto [field, value] : values) marked[field] = true, text[field] = value;
    }
    bool IsMarked(int field) const override { return marked[field]; }
    std::string FieldText(int field) const override { return text[field]; }
    void SetFieldText(int field, const std::string& t) override { text[field] = t, ++writes; }
    void ShowMessage(const std::string& t, trigolo::MessageKind kind) override { messages.push_back({t, kind}); }
    void SetBusyCursor(bool b) override { busy = b, ++busyChanges; }
};
