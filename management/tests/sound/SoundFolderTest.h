// A test of the sound library with a temporary folder for the files it
// writes, on the output it names; the engine is closed after each test.
#pragma once

#include "support/ToneFile.h"

#include "sound/Sound.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace soundtest {

class SoundFolderTest : public ::testing::Test {
protected:
    // output: VARNOOK_SOUND_OUTPUT for the test; nullptr for the sound device.
    explicit SoundFolderTest(const char* output) : output_(output) {}

    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        if (output_ != nullptr) {
            qputenv("VARNOOK_SOUND_OUTPUT", output_);
        } else {
            qunsetenv("VARNOOK_SOUND_OUTPUT");
        }
    }
    void TearDown() override { sound::Close(); }

    QString Path(const QString& name) const { return dir_.filePath(name); }
    QString WriteTone(const QString& name, const Tone& tone) const
    {
        const QString path = Path(name);
        EXPECT_TRUE(soundtest::WriteTone(path, tone)) << name.toStdString();
        return path;
    }

    QTemporaryDir dir_;

private:
    const char* output_;
};

}  // namespace soundtest
