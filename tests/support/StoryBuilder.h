#pragma once

#include <concepts>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Testing {

// Writes the JSON text of a story document for tests. Keys come out in call order, exactly as given
// (repeats included); the elements of one array ("links", "info_links", "if", "else", "conditions")
// gather where that array was first used:
//
//   StoryBuilder()
//       .Passage("Start").Text("Hi").Set("money", -100).Link("Go", "Next")
//           .If().Condition("you", "girl").Text(" girl").Done()
//           .Else().Text("stranger").Done()
//           .Done()
//       .Passage("Next").Set("type", "left").Done()
//       .Build();
//
// Builders are small handles into the story: keep them in variables if that reads better (nothing is lost
// without Done()), but not past the StoryBuilder itself or a move of it.
class StoryBuilder {
public:
    // The JSON text of one scalar: a string, a whole or fractional number, or a boolean.
    class Scalar {
    public:
        Scalar(std::string_view text);
        Scalar(const char* text) : Scalar(std::string_view(text)) {}
        Scalar(const std::string& text) : Scalar(std::string_view(text)) {}
        Scalar(bool flag) : json_(flag ? "true" : "false") {}
        template <std::integral Number>
        requires(!std::same_as<Number, bool>) Scalar(Number number) : json_(std::to_string(number)) {}
        Scalar(double number);

        const std::string& Json() const { return json_; }

    private:
        std::string json_;
    };

    struct Node;  // one JSON object or raw value being written

    // Calls shared by passages and blocks; each returns the builder it was called on.
    template <class Self>
    class Keys {
    public:
        Self& Text(std::string_view text) { return Set("text", text); }
        Self& Set(std::string_view key, const Scalar& value) { return Raw(key, value.Json()); }
        // A choice: `label` on the button, `target` the passage it leads to.
        Self& Link(std::string_view label, std::string_view target) {
            AddObject(*node_, "links", {{"name", label}, {"link", target}});
            return Me();
        }
        Self& InfoLink(std::string_view infoPassage) {
            AddObject(*node_, "info_links", {{"info_link", infoPassage}});
            return Me();
        }
        // Any JSON text as the value of `key`, for the shapes the other calls do not make.
        Self& Raw(std::string_view key, std::string_view json) {
            AddMember(*node_, key, json);
            return Me();
        }

    protected:
        explicit Keys(Node& node) : node_(&node) {}
        Node* node_;

    private:
        Self& Me() { return static_cast<Self&>(*this); }
    };

    class BlockBuilder;

    class PassageBuilder : public Keys<PassageBuilder> {
    public:
        // Adds one block to the passage's "if" array, or to its "else" array.
        BlockBuilder If();
        BlockBuilder Else();
        StoryBuilder& Done() const { return *story_; }

    private:
        friend class StoryBuilder;
        PassageBuilder(StoryBuilder& story, Node& node) : Keys(node), story_(&story) {}
        StoryBuilder* story_;
    };

    class BlockBuilder : public Keys<BlockBuilder> {
    public:
        // Adds one condition object to "conditions"; several pairs make one object with several keys.
        BlockBuilder& Condition(std::string_view key, const Scalar& value) {
            return Condition({{key, value}});
        }
        BlockBuilder& Condition(std::initializer_list<std::pair<std::string_view, Scalar>> pairs) {
            AddObject(*node_, "conditions", pairs);
            return *this;
        }
        PassageBuilder Done() const { return passage_; }

    private:
        friend class PassageBuilder;
        BlockBuilder(const PassageBuilder& passage, Node& node) : Keys(node), passage_(passage) {}
        PassageBuilder passage_;
    };

    StoryBuilder();
    ~StoryBuilder();
    StoryBuilder(StoryBuilder&&) noexcept;
    StoryBuilder& operator=(StoryBuilder&&) noexcept;

    // Adds a passage with its "name" as the first key.
    PassageBuilder Passage(std::string_view name);
    // Adds any JSON text as the next element of "passages".
    StoryBuilder& RawPassage(std::string_view json);

    // {"passages":[...]}
    std::string Build() const;

private:
    static void AddMember(Node& node, std::string_view key, std::string_view json);
    static void AddObject(Node& node, std::string_view arrayKey,
                          std::initializer_list<std::pair<std::string_view, Scalar>> members);
    static Node& AddChild(Node& node, std::string_view arrayKey);

    std::unique_ptr<Node> passages_;
};

}  // namespace Testing
