/*
 * Collects a story as a tree of nodes and writes it out as JSON in one pass. Builder handles point
 * at nodes and add members to them through AddMember, AddObject and AddChild; Build starts at the
 * root, and Node::Write goes down through the arrays without changing them, so Build can be called
 * again after more is added. Values become JSON text when they are set, so writing only joins the
 * pieces.
 */
#include "tests/support/StoryBuilder.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iterator>

namespace Testing {

struct StoryBuilder::Node {
    struct Member {
        std::string key;
        std::string json;                          // the value, unless the member is an array
        std::vector<std::unique_ptr<Node>> items;  // the elements, when it is one
        bool isArray = false;
    };

    std::string raw;  // a node given as JSON text; otherwise an object of `members`
    std::vector<Member> members;

    void Write(std::string& out) const;
};

namespace {

void AppendQuoted(std::string& out, std::string_view text) {
    out += '"';
    for (char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    std::array<char, 8> escape{};
                    std::snprintf(escape.data(), escape.size(), "\\u%04x", static_cast<unsigned>(c));
                    out += escape.data();
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

}  // namespace

void StoryBuilder::Node::Write(std::string& out) const {
    // An empty raw text means an object, so a node without members is written as {}, and so is
    // RawPassage("").
    if (!raw.empty()) {
        out += raw;
        return;
    }
    out += '{';
    for (const Member& member : members) {
        if (&member != &members.front()) {
            out += ',';
        }
        AppendQuoted(out, member.key);
        out += ':';
        if (!member.isArray) {
            out += member.json;
            continue;
        }
        out += '[';
        for (const auto& item : member.items) {
            if (&item != &member.items.front()) {
                out += ',';
            }
            item->Write(out);
        }
        out += ']';
    }
    out += '}';
}

StoryBuilder::Scalar::Scalar(std::string_view text) {
    AppendQuoted(json_, text);
}

StoryBuilder::Scalar::Scalar(double number) {
    assert(std::isfinite(number) && "JSON has no infinities or NaN");
    std::array<char, 32> buffer{};
    // to_chars ignores the locale and gives the shortest text that reads back as the same number:
    // 0.1 gives 0.1, and 2.0 gives 2, which gets its .0 below.
    auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), number);
    json_.assign(buffer.data(), end);
    // Keep a whole double a double when read back ("1.0", not the integer 1).
    if (json_.find_first_of(".e") == std::string::npos) {
        json_ += ".0";
    }
}

StoryBuilder::StoryBuilder() : passages_(std::make_unique<Node>()) {
    // The array is there from the start, so a story without passages is {"passages":[]}.
    passages_->members.push_back(Node::Member{.key = "passages", .json = {}, .items = {}, .isArray = true});
}
// Defined here, where Node is complete, because unique_ptr needs the complete type to delete it.
StoryBuilder::~StoryBuilder() = default;
StoryBuilder::StoryBuilder(StoryBuilder&&) noexcept = default;
StoryBuilder& StoryBuilder::operator=(StoryBuilder&&) noexcept = default;

StoryBuilder::PassageBuilder StoryBuilder::Passage(std::string_view name) {
    Node& passage = AddChild(*passages_, "passages");
    AddMember(passage, "name", Scalar(name).Json());
    return PassageBuilder(*this, passage);
}

StoryBuilder& StoryBuilder::RawPassage(std::string_view json) {
    AddChild(*passages_, "passages").raw = json;
    return *this;
}

std::string StoryBuilder::Build() const {
    std::string out;
    passages_->Write(out);
    return out;
}

StoryBuilder::BlockBuilder StoryBuilder::PassageBuilder::If() {
    return BlockBuilder(*this, AddChild(*node_, "if"));
}

StoryBuilder::BlockBuilder StoryBuilder::PassageBuilder::Else() {
    return BlockBuilder(*this, AddChild(*node_, "else"));
}

void StoryBuilder::AddMember(Node& node, std::string_view key, std::string_view json) {
    node.members.push_back(Node::Member{.key = std::string(key), .json = std::string(json), .items = {}});
}

void StoryBuilder::AddObject(Node& node, std::string_view arrayKey,
                             std::initializer_list<std::pair<std::string_view, Scalar>> members) {
    Node& object = AddChild(node, arrayKey);
    for (const auto& [key, value] : members) {
        AddMember(object, key, value.Json());
    }
}

// The array member `arrayKey` collects every element added under that key, at the place of its first use.
StoryBuilder::Node& StoryBuilder::AddChild(Node& node, std::string_view arrayKey) {
    // Only array members match: after Raw("links", "[]") a call to Link starts a second "links"
    // member.
    auto found = std::find_if(node.members.begin(), node.members.end(), [&](const Node::Member& member) {
        return member.isArray && member.key == arrayKey;
    });
    if (found == node.members.end()) {
        node.members.push_back(
            Node::Member{.key = std::string(arrayKey), .json = {}, .items = {}, .isArray = true});
        // push_back may move the vector's storage, which would leave the old iterator dangling, so
        // it is taken again.
        found = std::prev(node.members.end());
    }
    // Each node has its own heap allocation, so the pointers held by builders stay good when the
    // arrays grow.
    return *found->items.emplace_back(std::make_unique<Node>());
}

}  // namespace Testing
