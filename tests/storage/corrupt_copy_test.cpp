/*
 * Checks that reading a stored document that is not valid JSON still returns its text, and that a
 * copy of that text is kept beside it under a ".corrupt-" name. Most tests write a broken file
 * into the fixture's data folder, read it through the storage functions and then count and compare
 * the copies that copies_of finds. The naming test calls keep_copy_if_not_json itself with a fixed
 * time. One test blocks the names in advance to show that the read does not depend on the copy.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "storage/corrupt_copy.hpp"
#include "storage/documents.hpp"
#include "storage_fixture.hpp"

namespace tessera::testing {
namespace {

namespace fs = std::filesystem;

class CorruptCopyTest : public StorageTest {
protected:
    // Matching by prefix also finds names that end in a counter. Directory order is unspecified,
    // hence the sort. The data folder has to exist already, as directory_iterator throws when it
    // does not.
    std::vector<fs::path> copies_of(const std::string& name) const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(data_folder() / "data")) {
            if (entry.path().filename().string().starts_with(name + ".corrupt-")) found.push_back(entry.path());
        }
        std::sort(found.begin(), found.end());
        return found;
    }
};

TEST_F(CorruptCopyTest, TextThatIsNotJsonIsReturnedUnchangedAndKeptOnce) {
    struct Document {
        std::string name;
        Result<std::optional<std::string>> (*read)();
    };
    const Document documents[] = {{"app.json", storage::read_app_data}, {"secrets.json", storage::read_secrets_data}};
    const std::string broken = "{\"links\": [{\"name\": \"half a save";
    for (const auto& [name, read] : documents) {
        write_file(data_folder() / "data" / name, broken);
        // The second pass meets the copy that the first one left. Since the content is the same,
        // the count below has to stay at 1.
        for (int start = 0; start < 2; ++start) {
            auto text = read();
            ASSERT_TRUE(text && text.value()) << name;
            EXPECT_EQ(*text.value(), broken);
        }
        const auto copies = copies_of(name);
        ASSERT_EQ(copies.size(), 1u) << name << ": reading the same text again keeps no second copy";
        EXPECT_EQ(read_file(copies[0]), broken);
        EXPECT_EQ(mode_of(copies[0]), 0600u);
        EXPECT_EQ(read_file(data_folder() / "data" / name), broken) << "the document itself is untouched";
    }
}

// The host answers a read before it checks the file; the copy must still exist by the time the
// read returns, as the next request (a save that replaces the file) runs only then.
TEST_F(CorruptCopyTest, AReadAnswersBeforeTheCheckAndReturnsWithTheCopyKept) {
    struct Document {
        std::string name;
        void (*answer)(const storage::DocumentAnswer&);
    };
    const Document documents[] = {{"app.json", storage::answer_app_data}, {"secrets.json", storage::answer_secrets_data}};
    const std::string broken = "[{\"name\": \"cut off";
    for (const auto& [name, answer] : documents) {
        write_file(data_folder() / "data" / name, broken);
        std::optional<std::string> answered;
        std::size_t copies_when_answered = 0;
        // A failed ASSERT leaves only this callback, not the test. The answered text would then
        // stay empty and fail the comparison after the call, as it also would if the callback
        // never ran.
        answer([&](Result<std::optional<std::string>> text) {
            ASSERT_TRUE(text && text.value()) << name;
            answered = *text.value();
            // Counting inside the callback fixes the order: 0 copies at the moment of the answer,
            // 1 once the call has returned.
            copies_when_answered = copies_of(name).size();
        });
        EXPECT_EQ(answered, broken) << name;
        EXPECT_EQ(copies_when_answered, 0u) << name;
        const auto copies = copies_of(name);
        ASSERT_EQ(copies.size(), 1u) << name;
        EXPECT_EQ(read_file(copies[0]), broken);
    }
}

TEST_F(CorruptCopyTest, AValidDocumentFollowedByANulAndMoreIsKept) {
    // The length is given because a plain literal would end at the NUL and leave valid JSON: 12
    // characters of document, the NUL and 12 more characters make 25.
    const std::string broken("{\"links\":[]}\0not JSON ]]]", 25);
    write_file(app_json(), broken);
    ASSERT_TRUE(storage::read_app_data());
    const auto copies = copies_of("app.json");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(read_file(copies[0]), broken);
}

TEST_F(CorruptCopyTest, EachDistinctBrokenContentGetsItsOwnCopy) {
    write_file(app_json(), "first broken {");
    ASSERT_TRUE(storage::read_app_data());
    write_file(app_json(), "second broken [");
    ASSERT_TRUE(storage::read_app_data());
    // The second text is read twice, so three reads have to leave two copies.
    ASSERT_TRUE(storage::read_app_data());

    const auto copies = copies_of("app.json");
    ASSERT_EQ(copies.size(), 2u);
    std::vector<std::string> contents;
    for (const auto& copy : copies) contents.push_back(read_file(copy));
    // Sorting by content keeps the comparison independent of the names the copies were given.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first broken {", "second broken ["}));
}

TEST_F(CorruptCopyTest, JsonAndBlankTextKeepNoCopy) {
    // An empty file and one with only white space are not JSON either, but they hold nothing worth
    // keeping. Copies would pile up over the loop, so a single check after it covers all four
    // texts.
    for (const std::string text : {"{\"links\": []}", "[]", "", "  \n"}) {
        write_file(app_json(), text);
        ASSERT_TRUE(storage::read_app_data());
    }
    EXPECT_TRUE(copies_of("app.json").empty());
}

TEST_F(CorruptCopyTest, NamesCarryTheUtcTimeAndACounterWithinOneSecond) {
    const auto when = std::chrono::system_clock::from_time_t(1797337459);  // 2026-12-15 12:24:19 UTC
    EXPECT_EQ(storage::corrupt_copy_name("app.json", when), "app.json.corrupt-20261215T122419Z");

    // No document is written in this test, so the folder for the copies has to be made here; the
    // text to keep is passed in directly.
    fs::create_directories(data_folder() / "data");
    ASSERT_TRUE(storage::keep_copy_if_not_json(app_json(), "one {", 0, when));
    // Same second but different content, so the plain name is taken and this copy gets "-1".
    ASSERT_TRUE(storage::keep_copy_if_not_json(app_json(), "two {", 0, when));
    EXPECT_EQ(read_file(data_folder() / "data" / "app.json.corrupt-20261215T122419Z"), "one {");
    EXPECT_EQ(read_file(data_folder() / "data" / "app.json.corrupt-20261215T122419Z-1"), "two {");
}

TEST_F(CorruptCopyTest, AFailedCopyDoesNotFailTheRead) {
    write_file(app_json(), "broken {");
    // Every name the copy could take is occupied by a folder (works for root too).
    const auto now = std::chrono::system_clock::now();
    // The read takes its own time later than now, so the names of the next two seconds are blocked
    // as well. Each second has the bare name and the counters 1 to 99, which makes 300 folders in
    // all.
    for (auto second : {0, 1, 2}) {
        const auto name = storage::corrupt_copy_name("app.json", now + std::chrono::seconds(second));
        fs::create_directories(data_folder() / "data" / name);
        for (int counter = 1; counter < 100; ++counter) {
            fs::create_directories(data_folder() / "data" / (name + "-" + std::to_string(counter)));
        }
    }
    auto text = storage::read_app_data();
    ASSERT_TRUE(text && text.value());
    EXPECT_EQ(*text.value(), "broken {");
}

}  // namespace
}  // namespace tessera::testing
