// File-type names read from a registry root: a scratch key under HKCU stands
// in for HKEY_CLASSES_ROOT. Windows builds only (run under Wine here).
#ifdef _WIN32

#include "app/win32/registry_type_name.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The process id in the key's name keeps test programs running at the same time apart, and
// TearDown removes the whole tree so that one test's classes do not reach the next.
class RegistryTypeNameTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_name = "Software\\LexorinTest" + std::to_string(GetCurrentProcessId());
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, m_name.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                                  nullptr, &m_root, nullptr),
                  ERROR_SUCCESS);
    }
    void TearDown() override {
        RegCloseKey(m_root);
        RegDeleteTreeA(HKEY_CURRENT_USER, m_name.c_str());
    }

    // A null value name writes the key's default value. The bytes go in exactly as given, with no
    // terminator added, so a test can store data that setText cannot.
    void setDefault(const char* key, DWORD type, const std::string& bytes) {
        HKEY sub;
        ASSERT_EQ(RegCreateKeyExA(m_root, key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &sub, nullptr),
                  ERROR_SUCCESS);
        ASSERT_EQ(RegSetValueExA(sub, nullptr, 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                                 static_cast<DWORD>(bytes.size())),
                  ERROR_SUCCESS);
        RegCloseKey(sub);
    }
    void setText(const char* key, const std::string& text) {
        // The extra byte stores the terminator: "txtfile" takes 8 bytes.
        setDefault(key, REG_SZ, std::string(text.c_str(), text.size() + 1));
    }
    void createKey(const char* key) {
        HKEY sub;
        ASSERT_EQ(RegCreateKeyExA(m_root, key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &sub, nullptr),
                  ERROR_SUCCESS);
        RegCloseKey(sub);
    }
    std::string nameOf(const char* extension) {
        String name = readFileTypeName(m_root, extension);
        // A null text becomes "", so the tests cannot tell null from an empty name.
        return name.text() ? name.text() : "";
    }

    std::string m_name;
    HKEY m_root = nullptr;
};

TEST_F(RegistryTypeNameTest, TheExtensionNamesTheClassWhoseDefaultIsTheName) {
    setText(".txt", "txtfile");
    setText("txtfile", "Text Document");
    EXPECT_EQ(nameOf("txt"), "Text Document");
}

// In the order checked: no extension key, a class that has no key, a class key without a default
// value, and an extension key without one.
TEST_F(RegistryTypeNameTest, AnyMissingStepGivesEmpty) {
    setText(".dangling", "no.such.class");
    setText(".novalue", "novalue.class");
    createKey("novalue.class");
    createKey(".noclass");
    EXPECT_EQ(nameOf("absent"), "");
    EXPECT_EQ(nameOf("dangling"), "");
    EXPECT_EQ(nameOf("novalue"), "");
    EXPECT_EQ(nameOf("noclass"), "");
}

TEST_F(RegistryTypeNameTest, ValuesUpTo1024BytesAreRead) {
    setText(".fits", "fits.class");
    setText("fits.class", std::string(1023, 'n'));  // 1024 bytes with the terminator
    setText(".long", "long.class");
    // 1025 bytes with the terminator, one too many: the result must be empty, not a name cut
    // short.
    setText("long.class", std::string(1024, 'n'));
    EXPECT_EQ(nameOf("fits"), std::string(1023, 'n'));
    EXPECT_EQ(nameOf("long"), "");
}

TEST_F(RegistryTypeNameTest, TheValueTypeIsNotLookedAt) {
    setDefault(".bin", REG_BINARY, "bin.class");  // no terminator stored
    // The length 11 keeps the bytes after the embedded null, which a plain literal would lose; the
    // name must end at that null.
    setDefault("bin.class", REG_EXPAND_SZ, std::string("Binary\0tail", 11));
    EXPECT_EQ(nameOf("bin"), "Binary");
}

}  // namespace

#endif  // _WIN32
