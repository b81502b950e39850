// The audio output on Qt Multimedia: the system's default sound device.
#pragma once

#include <memory>

#include <QAudioSink>
#include <QBuffer>
#include <QObject>

#include "audio_output.h"

namespace mirabo::host {

class SinkAudioOutput final : public QObject, public AudioOutput {
  Q_OBJECT
 public:
  SinkAudioOutput() = default;
  ~SinkAudioOutput() override;

  // Without a sound device (or sound server) the sound plays into nothing.
  void play(Sound sound) override;
  void stop() override;

 private:
  QBuffer buffer_;
  std::unique_ptr<QAudioSink> sink_;
};

}  // namespace mirabo::host
