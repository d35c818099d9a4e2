// Public fields by name, read and written the way the headless runner and the inspector do.

#include "CoreFixture.h"

namespace field_test {

using namespace engine;
using coretest::CoreTest;

namespace {

enum class Gear { Reverse = -1, Neutral = 0, First = 1 };

// One field for each kind the tests format, with values picked from the edges: a negative enum, a
// negative zero, fractions that binary floats can't hold exactly, and an empty reference.
class ManagerFields : public Behaviour {
public:
    int carHealth = 100;
    int pickups = -3;
    float BusFuelAmount = 0.5f;
    float totaltime = 100;
    float negative = -0.4f;
    float tiny = 0.1f;
    float zero = -0.0f;
    double precise = 2.25;
    bool geri = false;
    bool ileri = true;
    std::string command = "taptostart";
    Gear gear = Gear::Reverse;
    Vec3 finish{1.5f, 0, -2};
    Ref<Object> gameoverPanel;
    Ref<Object> loadingPanel;
    Ref<Behaviour> carhealthText;
    std::vector<int> levels{1, 2, 3};
    std::vector<float> speeds{0.5f, 100};
    std::vector<Ref<Object>> stops;

    // The strings given here are the names findField matches; a member left out of this list can't
    // be found by name.
    void reflect(FieldVisitor& v) override {
        v("carHealth", carHealth);
        v("pickups", pickups);
        v("BusFuelAmount", BusFuelAmount);
        v("totaltime", totaltime);
        v("negative", negative);
        v("tiny", tiny);
        v("zero", zero);
        v("precise", precise);
        v("geri", geri);
        v("ileri", ileri);
        v("command", command);
        v("gear", gear);
        v("finish", finish);
        v("gameoverPanel", gameoverPanel);
        v("loadingPanel", loadingPanel);
        v("carhealthText", carhealthText);
        v("levels", levels);
        v("speeds", speeds);
        v("stops", stops);
    }
};

class Fields : public CoreTest {
protected:
    void SetUp() override {
        e.createScene();
        Object& o = e.createObject("GamemangerScript");
        gm = &o.addComponent<ManagerFields>();
        Object& panel = e.createObject("gameoverPanel");
        gm->gameoverPanel = &panel;
        // A second ManagerFields, held through its base class. The reference formats as the name
        // of the object that carries the component.
        gm->carhealthText = &e.createObject("carhealthText").addComponent<ManagerFields>();
        // The empty entry in the middle must keep its place in the list and format as none.
        gm->stops = {&panel, nullptr, &o};
    }
    std::string format(const char* name) {
        FoundField f = findField(*gm, name);
        // A failed EXPECT doesn't end the test, so the "?" stands in for a field that can't be
        // formatted.
        EXPECT_TRUE(f.found) << name;
        return f.found ? formatField(f.field) : "?";
    }
    ManagerFields* gm = nullptr;
};

TEST_F(Fields, FormatAsTheRunnerWritesThem) {
    // The enum comes out as its number, negative zero without its sign, and floats in short form:
    // 0.1 rather than the digits of its nearest binary value. Vectors and lists are joined by
    // commas without spaces.
    const std::pair<const char*, const char*> cases[] = {
        {"carHealth", "100"},
        {"pickups", "-3"},
        {"BusFuelAmount", "0.5"},
        {"totaltime", "100"},
        {"negative", "-0.4"},
        {"tiny", "0.1"},
        {"zero", "0"},
        {"precise", "2.25"},
        {"geri", "false"},
        {"ileri", "true"},
        {"command", "taptostart"},
        {"gear", "-1"},
        {"finish", "1.5,0,-2"},
        {"gameoverPanel", "gameoverPanel"},
        {"loadingPanel", "none"},
        {"carhealthText", "carhealthText"},
        {"levels", "1,2,3"},
        {"speeds", "0.5,100"},
        {"stops", "gameoverPanel,none,GamemangerScript"},
    };
    for (auto [name, want] : cases)
        EXPECT_EQ(format(name), want) << name;
}

TEST_F(Fields, UnknownNameIsNotFound) {
    // Differs from carHealth in one capital, so names are matched by case.
    EXPECT_FALSE(findField(*gm, "carhealth").found);
    EXPECT_FALSE(findField(*gm, "").found);
    Object& bare = e.createObject("bare");
    // Probe has a public label but no reflect of its own, so the member stays unknown.
    EXPECT_FALSE(findField(bare.addComponent<coretest::Probe>(), "label").found);
}

TEST_F(Fields, WritesThroughAFoundFieldReachTheComponent) {
    FoundField health = findField(*gm, "carHealth");
    ASSERT_EQ(health.field.kind, FieldRef::Kind::Int);
    // The field refers to the component's own member, so this assignment needs no step to store it
    // back.
    health.field.as<int>() = 40;
    EXPECT_EQ(gm->carHealth, 40);

    FoundField panel = findField(*gm, "gameoverPanel");
    ASSERT_EQ(panel.field.kind, FieldRef::Kind::Ref);
    // RefBase hides the target's type; ops() tells whether it is an object or a component, and
    // assign takes an object in both cases.
    auto& ref = panel.field.as<RefBase>();
    EXPECT_TRUE(ref.ops().isObject);
    ref.ops().assign(ref, find("carhealthText"));
    EXPECT_EQ(gm->gameoverPanel->name(), "carhealthText");

    // A component reference takes the object's first component of its type.
    FoundField text = findField(*gm, "carhealthText");
    auto& textRef = text.field.as<RefBase>();
    EXPECT_FALSE(textRef.ops().isObject);
    // The panel's object carries no component, so there is nothing to take and assign answers
    // false.
    EXPECT_FALSE(textRef.ops().assign(textRef, find("gameoverPanel")));
    EXPECT_TRUE(textRef.ops().assign(textRef, &gm->gameObject()));
    EXPECT_EQ(gm->carhealthText.get(), gm);

    // A removed target reads as none.
    e.destroyImmediate(*find("carhealthText"));
    // gameoverPanel was pointed at the carhealthText object above, so removing that object empties
    // it.
    EXPECT_EQ(format("gameoverPanel"), "none");
}

TEST_F(Fields, ComponentsAreFoundByClassName) {
    EXPECT_EQ(gm->gameObject().getComponent("ManagerFields"), gm);
    EXPECT_EQ(gm->typeName(), "ManagerFields");
    // The class exists, but this object has no such component, so the answer is null.
    EXPECT_EQ(gm->gameObject().getComponent("Probe"), nullptr);
    const ClassInfo* info = findClass("ManagerFields");
    ASSERT_NE(info, nullptr);
    // Compared by address: the lookup by name and the component itself must lead to the same
    // ClassInfo.
    EXPECT_EQ(info, &gm->classInfo());
}

} // namespace

} // namespace field_test
