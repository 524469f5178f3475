/*
 * Encodes a small RGBA picture in memory as JPEG and as PNG and checks the leading bytes, then
 * writes the same picture to a temporary folder and compares the start of the file with the
 * in-memory result. Two calls that have to fail come last.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/FileSystem.h"
#include "engine/sdl/JpegWriter.h"
#include "engine/Log.h"

using namespace engine;

TEST(JpegWriter, EncodesPicturesAndRefusesBadInput)
{
    const int w = 32, h = 16;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w * h * 4));
    for (int i = 0; i < w * h; i++) {
        rgba[static_cast<std::size_t>(i * 4)] = static_cast<std::uint8_t>(i % 256);
        rgba[static_cast<std::size_t>(i * 4 + 3)] = 255;
    }
    const std::string jpeg = JpegWriter::EncodeJpeg(w, h, w * 4, rgba.data());
    ASSERT_GT(jpeg.size(), 4u);
    EXPECT_EQ(static_cast<unsigned char>(jpeg[0]), 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(jpeg[1]), 0xD8);
    const std::string png = JpegWriter::EncodePng(w, h, w * 4, rgba.data());
    ASSERT_GT(png.size(), 8u);
    // The PNG signature begins with the byte 0x89, so the letters start at index 1.
    EXPECT_EQ(png.substr(1, 3), "PNG");

    const auto dir = std::filesystem::temp_directory_path() / "tillmart_jpeg_test";
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "avatar.jpg").string();
    ASSERT_TRUE(JpegWriter::WriteJpeg(file, w, h, w * 4, rgba.data()));
    EXPECT_EQ(FileSystem::ReadFile(file).value_or("").substr(0, 2), jpeg.substr(0, 2));

    Log::SetQuiet(true);
    EXPECT_FALSE(JpegWriter::WriteJpeg((dir / "no/such/folder/x.jpg").string(), w, h, w * 4, rgba.data()));
    // A row of 32 pixels at 4 bytes each takes 128 bytes, far more than a pitch of 2.
    EXPECT_TRUE(JpegWriter::EncodeJpeg(w, h, 2, rgba.data()).empty()) << "a pitch shorter than a row is refused";
    Log::SetQuiet(false);
    std::filesystem::remove_all(dir);
}
