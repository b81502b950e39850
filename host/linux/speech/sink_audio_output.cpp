#include "sink_audio_output.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QMediaDevices>

namespace mirabo::host {

SinkAudioOutput::~SinkAudioOutput() { stop(); }

void SinkAudioOutput::play(Sound sound) {
  stop();
  const QAudioDevice device = QMediaDevices::defaultAudioOutput();
  if (device.isNull()) return;

  QAudioFormat format;
  format.setSampleRate(sound.sampleRate);
  format.setChannelCount(1);
  format.setSampleFormat(QAudioFormat::Int16);
  buffer_.setData(reinterpret_cast<const char*>(sound.samples.data()),
                  static_cast<qsizetype>(sound.samples.size() * sizeof(std::int16_t)));
  buffer_.open(QIODevice::ReadOnly);
  sink_ = std::make_unique<QAudioSink>(device, format);
  // Played out: give the device back. The sink itself goes with the next sound, not inside
  // its own signal.
  connect(sink_.get(), &QAudioSink::stateChanged, this, [sink = sink_.get()](QAudio::State state) {
    if (state == QAudio::IdleState) sink->stop();
  });
  sink_->start(&buffer_);
}

void SinkAudioOutput::stop() {
  if (sink_) {
    sink_->stop();
    sink_.reset();
  }
  buffer_.close();
}

}  // namespace mirabo::host
