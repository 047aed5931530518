// The texture cache: registry, mask rule, texture sizes and levels, and what
// it does with names and files it cannot use.
#include "engine/resources/TextureCache.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "PictureBytes.h"
#include "ShowFixture.h"

namespace {

namespace fs = std::filesystem;
using test_support::Bytes;

// A cache bound to a null device, with "data" (a scratch folder) as its
// directory, run from an empty working directory of its own.
class CacheTest : public testing::Test {
 protected:
  // All members exist before the body runs, so previous_ holds the folder from before the switch.
  // Tests that need another texture format call Init again.
  CacheTest() : data_("texture-cache"), previous_(fs::current_path()) {
    fs::current_path(work_.path());
    cache_.SetDirectory("data");
    cache_.Init(device_.get(), D3DFMT_A8R8G8B8);
  }
  // Runs before the members are destroyed, so the process has left the work_ folder by the time
  // that object goes.
  ~CacheTest() override { fs::current_path(previous_); }

  void PutPicture(const std::string& name, unsigned width, unsigned height,
                  std::uint32_t argb) const {
    test_support::WriteSolidTga(data_.path() / name, width, height, argb);
  }
  // Takes a full path, unlike PutPicture, because a mask may lie beside its picture or in the
  // working directory.
  void PutMask(const fs::path& path, int width, int height,
               std::uint8_t alpha) const {
    test_support::WriteBytes(path,
                             test_support::SolidMask(width, height, alpha));
  }
  // Loads with stderr captured; gives what was written there.
  std::string LoadQuietly(const char* name, int expected) {
    testing::internal::CaptureStderr();
    // A mismatch here does not end the function, so the capture is always closed.
    EXPECT_EQ(cache_.Load(name), expected) << name;
    return testing::internal::GetCapturedStderr();
  }

  test_support::ScratchData data_;
  test_support::RecordingDevice device_;
  test_support::ScratchFolder work_{"cache-work"};
  fs::path previous_;
  TextureCache cache_;
};

TEST(TextureDirectory, EndsInOneBackslash) {
  TextureCache cache;
  const std::pair<const char*, const char*> cases[] = {
      {"data", "data\\"}, {"data\\", "data\\"}, {"a\\b", "a\\b\\"}, {"", ""}};
  for (const auto& [path, expected] : cases) {
    cache.SetDirectory(path);
    EXPECT_EQ(cache.directory(), expected) << path;
  }
}

TEST(TextureDirectory, TooLongIsRefusedAndThePreviousKept) {
  TextureCache cache;
  cache.SetDirectory("data");
  testing::internal::CaptureStderr();
  // The text alone already has kMaxPathLength characters, before any backslash is added.
  cache.SetDirectory(std::string(TextureCache::kMaxPathLength, 'x'));
  EXPECT_THAT(testing::internal::GetCapturedStderr(),
              testing::HasSubstr("too long"));
  EXPECT_EQ(cache.directory(), "data\\");
}

TEST_F(CacheTest, ColourTexturesGetPowerOfTwoSidesAndFourLevels) {
  // Each side grows to the next power of two, so 300 x 200 becomes 512 x 256, while 256 stays.
  // Levels stop at four or at 1 x 1, whichever comes first: 3 x 1 becomes 4 x 1, then 2 x 1 and 1
  // x 1, which makes three.
  const struct {
    unsigned width, height, textureWidth, textureHeight, levels;
  } cases[] = {{300, 200, 512, 256, 4},
               {256, 256, 256, 256, 4},
               {1, 1, 1, 1, 1},  // the chain of a 1 x 1 texture ends at once
               {3, 1, 4, 1, 3}};
  for (const auto& c : cases) {
    const std::string name =
        std::to_string(c.width) + "x" + std::to_string(c.height) + ".tga";
    PutPicture(name, c.width, c.height, 0x80FF0000);
    EXPECT_EQ(cache_.Load(name.c_str()), 1);
    IDirect3DTexture8* texture = cache_.Find(name);
    ASSERT_NE(texture, nullptr) << name;
    EXPECT_EQ(texture->width(), c.textureWidth) << name;
    EXPECT_EQ(texture->height(), c.textureHeight) << name;
    EXPECT_EQ(texture->GetLevelCount(), c.levels) << name;
    // The source is one solid colour, so scaling and reduction must leave it unchanged in every
    // level, alpha included.
    for (DWORD level = 0; level < texture->GetLevelCount(); ++level) {
      EXPECT_EQ(texture->Pixels(level)[0], 0x80FF0000u) << name;
    }
  }
}

TEST_F(CacheTest, MaskNextToThePictureOrInTheWorkingDirectoryGivesAlpha) {
  PutPicture("wood.tga", 4, 4, 0xFF123456);
  PutMask(data_.path() / "wood.a", 2, 2, 0x40);
  PutPicture("stone.tga", 4, 4, 0xFF654321);
  PutMask(work_ / "stone.a", 4, 4, 0x90);
  // The mask value replaces the picture's own alpha: 0xFF123456 with mask 0x40 gives 0x40123456.
  // The 2 x 2 mask of wood.tga has to cover all 16 texels of the 4 x 4 picture.
  const std::pair<const char*, std::uint32_t> cases[] = {
      {"wood.tga", 0x40123456}, {"stone.tga", 0x90654321}};
  for (const auto& [name, texel] : cases) {
    // Load gives 0 when a mask was found and 1 when not. It is no sign of success: a missing
    // picture also gives 1.
    EXPECT_EQ(cache_.Load(name), 0) << name;
    IDirect3DTexture8* texture = cache_.Find(name);
    ASSERT_NE(texture, nullptr) << name;
    EXPECT_EQ(texture->GetLevelCount(), 1u) << name;
    EXPECT_EQ(texture->width(), 4u);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(texture->Pixels(0)[i], texel);
  }
}

TEST_F(CacheTest, AMaskInAFormatWithoutAlphaLoadsNothingButStillCounts) {
  cache_.Init(device_.get(), D3DFMT_X8R8G8B8);
  PutPicture("wood.tga", 4, 4, 0xFF123456);
  PutMask(data_.path() / "wood.a", 4, 4, 0x40);
  // The mask still decides the result, although no entry is made.
  EXPECT_EQ(cache_.Load("wood.tga"), 0);
  EXPECT_TRUE(cache_.entries().empty());
}

TEST_F(CacheTest, ANameIsLoadedOnceWhateverItsLetterCase) {
  PutPicture("wood.tga", 2, 2, 0xFF00FF00);
  EXPECT_EQ(cache_.Load("wood.tga"), 1);
  IDirect3DTexture8* first = cache_.Find("wood.tga");
  fs::remove(data_.path() / "wood.tga");  // a second read would now fail
  EXPECT_EQ(cache_.Load("WOOD.TGA"), 1);
  ASSERT_EQ(cache_.entries().size(), 1u);
  // The entry keeps the spelling of the first load.
  EXPECT_EQ(cache_.entries()[0].name, "wood.tga");
  EXPECT_EQ(cache_.Find("Wood.Tga"), first);
  // Without this, the comparison above would also hold for two null pointers.
  EXPECT_NE(first, nullptr);
}

TEST_F(CacheTest, NothingLoadsBeforeInit) {
  TextureCache fresh;
  fresh.SetDirectory("data");
  PutPicture("wood.tga", 2, 2, 0xFF00FF00);
  // Even without a device the result follows the mask rule: 1 now, and 0 once wood.a exists.
  EXPECT_EQ(fresh.Load("wood.tga"), 1);
  PutMask(data_.path() / "wood.a", 2, 2, 1);
  EXPECT_EQ(fresh.Load("wood.tga"), 0);
  EXPECT_TRUE(fresh.entries().empty());
}

TEST_F(CacheTest, NoNameThrowsCodeThree) {
  // The code inside the exception matters too, so it is caught by hand; an exception of another
  // type would escape and fail the test.
  try {
    cache_.Load(nullptr);
    FAIL() << "no exception";
  } catch (const CTextureException& error) {
    EXPECT_EQ(error.code, 3u);
  }
}

TEST_F(CacheTest, AFailedTextureLeavesAnEntryWithoutTexture) {
  // A picture with no pixels gets a 1 x 1 texture that cannot be filled.
  test_support::WriteBytes(data_.path() / "empty.tga",
                           test_support::Tga(0, 0, 32, {}));
  // The device makes no 16-bit textures.
  PutPicture("wood.tga", 2, 2, 0xFF00FF00);
  cache_.Init(device_.get(), D3DFMT_R5G6B5);
  for (const char* name : {"empty.tga", "wood.tga"}) {
    const std::string output = LoadQuietly(name, 1);
    EXPECT_THAT(output, testing::HasSubstr(name));
    EXPECT_EQ(cache_.Find(name), nullptr);
  }
  // Failed textures keep their place in the registry. Find gives null both for them and for
  // unknown names, so only the entries tell the two apart.
  ASSERT_EQ(cache_.entries().size(), 2u);
  EXPECT_FALSE(cache_.entries()[0].texture);
  EXPECT_FALSE(cache_.entries()[1].texture);
}

TEST_F(CacheTest, UnusableNamesAndFilesRegisterNothingAndSayWhyOnce) {
  // A Targa header takes 18 bytes, so 10 cannot hold one.
  test_support::WriteBytes(data_.path() / "broken.tga", Bytes(10, 0));
  // Must outlive the table below, which keeps only a pointer to its characters.
  const std::string longName(TextureCache::kMaxPathLength, 'n');
  const std::pair<const char*, const char*> cases[] = {
      {"missing.tga", "no such file"},
      {"broken.tga", "shorter than a Targa header"},
      {"a.b", "too short"},
      {longName.c_str(), "too long"}};
  for (const auto& [name, reason] : cases) {
    const std::string output = LoadQuietly(name, 1);
    EXPECT_THAT(output, testing::HasSubstr(reason)) << name;
    // One line break means one message.
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
  }
  EXPECT_TRUE(cache_.entries().empty());
}

TEST_F(CacheTest, RemoveDropsTheFirstEntryOfTheNameAndItsTexture) {
  PutPicture("a.tga", 2, 2, 1);
  PutPicture("b.tga", 2, 2, 2);
  cache_.Load("a.tga");
  cache_.Load("b.tga");
  ComPtr<IDirect3DTexture8> held(cache_.Find("a.tga"));
  // Find hands out its pointer without a reference for the caller, and held releases one at the
  // end, so that reference is added here.
  held->AddRef();
  cache_.Remove("A.TGA");
  EXPECT_EQ(cache_.Find("a.tga"), nullptr);
  ASSERT_EQ(cache_.entries().size(), 1u);
  EXPECT_EQ(cache_.entries()[0].name, "b.tga");
  // AddRef returns the new count, so 2 means there was one holder before the call. The Release
  // below undoes it.
  EXPECT_EQ(held->AddRef(), 2u);  // only this test holds it now
  held->Release();
  cache_.Remove("unknown.tga");
  EXPECT_EQ(cache_.entries().size(), 1u);
}

TEST_F(CacheTest, TheProgramCacheIsReleasedByShutdown) {
  PutPicture("wood.tga", 2, 2, 0xFF00FF00);
  // These functions work on the one cache shared by the whole program. It must be shut down before
  // the fixture's device goes, and it needs its directory and Init again before further use.
  SetTextureDirectory("data");
  InitTextureCache(device_.get(), D3DFMT_A8R8G8B8);
  EXPECT_EQ(LoadTexture("wood.tga"), 1);
  EXPECT_NE(FindTexture("WOOD.tga"), nullptr);
  // Finding or removing a null name is harmless, whereas loading one throws.
  EXPECT_EQ(FindTexture(nullptr), nullptr);
  RemoveTexture(nullptr);
  ShutdownTextureCache();
  EXPECT_EQ(FindTexture("wood.tga"), nullptr);
  EXPECT_FALSE(TextureCache::Instance().ready());
  EXPECT_EQ(TextureCache::Instance().directory(), "");
}

}  // namespace
