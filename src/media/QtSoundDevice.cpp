#include "media/QtSoundDevice.h"

#include "base/AppPaths.h"
#include "media/DecodedSound.h"
#include "media/SoundLog.h"
#include "media/SoundOutput.h"

#include <QAudioDevice>
#include <QFileInfo>
#include <QMediaDevices>
#include <algorithm>

namespace {

// How close to its end a closed sound may play out.
constexpr qint64 kDrainMs = 200;
// The position runs this far ahead of what has been heard: a loop hands over to its other device
// one tick of the caller early, so that a tick that comes late on a busy GUI thread still finds
// the other device playing before this one has run dry. The two overlap by a moment rather than
// leave a gap.
constexpr qint64 kLeadMs = 50;

} // namespace

QtSoundDevice::QtSoundDevice() = default;

QtSoundDevice::~QtSoundDevice() {
    QObject::disconnect(m_settled);
    SoundOutput::Destroy(m_pOutput);
}

SoundDeviceFactory QtSoundDevice::Factory() {
    return [] { return std::make_unique<QtSoundDevice>(); };
}

int QtSoundDevice::OutputsMade() const {
    return m_pOutput ? m_pOutput->OutputsMade() : 0;
}

bool QtSoundDevice::Open(const QString& file) {
    // Names stored by the Windows build may differ from the file's in case only.
    const QFileInfo info(ResolveFileCase(file));
    std::shared_ptr<DecodedSound> sound;
    if (info.isFile() && info.isReadable())
        sound = DecodedSound::Get(info.absoluteFilePath());
    // The new decoding is taken before the old is let go: the same file opened again (the next
    // turn of a loop) keeps its samples rather than decoding them anew.
    Close();
    QObject::disconnect(m_settled);
    m_sound = std::move(sound);
    m_bFailed = false;
    m_strError.clear();
    if (!m_sound) {
        Fail(QStringLiteral("Cannot read ") + file);
        return false;
    }
    m_settled = QObject::connect(m_sound.get(), &DecodedSound::Settled, m_sound.get(),
                                 [this] { OnSettled(); });
    m_bOpen = true;
    return true;
}

void QtSoundDevice::OnSettled() {
    if (!m_bOpen || !m_sound)
        return;
    if (m_sound->GetState() == DecodedSound::State::Failed) {
        Fail(m_sound->ErrorText());
        return;
    }
    if (m_bPending) {
        m_bPending = false;
        StartOutput();
    }
}

void QtSoundDevice::Play() {
    if (!m_bOpen || Failed())
        return;
    m_bStarted = true;
    m_heldMs = -1;
    if (m_sound->GetState() == DecodedSound::State::Ready)
        StartOutput();
    else
        m_bPending = true;
}

void QtSoundDevice::StartOutput() {
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
        Fail(QStringLiteral("No sound output"));
        return;
    }
    if (!m_pOutput)
        m_pOutput = SoundOutput::Create();
    ++m_nRun;
    m_pOutput->Start(m_nRun, m_sound->Samples(), m_sound->Format(), device, m_sound->Path());
    m_bOutputPlaying = true;
    SoundLog::Started(m_sound->Path(), LengthMs());
}

bool QtSoundDevice::Played(qint64& ms, bool& ended) const {
    if (!m_pOutput || !m_bOutputPlaying)
        return false;
    const SoundOutput::Progress progress = m_pOutput->GetProgress();
    if (progress.run != m_nRun || progress.failed)
        return false;
    ms = progress.playedMs;
    ended = progress.ended;
    return true;
}

void QtSoundDevice::Stop() {
    if (!m_bOpen || !m_bStarted)
        return;
    if (m_heldMs < 0) {
        qint64 ms = 0;
        Position(ms);
        m_heldMs = ms;
    }
    m_bPending = false;
    if (m_bOutputPlaying) {
        m_pOutput->Stop();
        m_bOutputPlaying = false;
        SoundLog::Stopped(m_sound->Path());
    }
}

qint64 QtSoundDevice::LengthMs() const {
    return m_sound ? m_sound->LengthMs() : 0;
}

bool QtSoundDevice::Position(qint64& ms) {
    if (!m_bOpen || Failed())
        return false;
    qint64 played = 0;
    bool ended = false;
    if (!m_bStarted) {
        ms = 0;
    } else if (m_heldMs >= 0) {
        ms = m_heldMs;
    } else if (!Played(played, ended)) {
        ms = 1; // started, though not yet heard: not a finished sound
    } else {
        const qint64 length = std::max<qint64>(LengthMs(), 1);
        ms = ended ? length : std::clamp<qint64>(played + kLeadMs, 1, length);
    }
    return true;
}

bool QtSoundDevice::Length(qint64& ms) {
    if (!m_bOpen || Failed() || LengthMs() <= 0)
        return false;
    ms = LengthMs();
    return true;
}

bool QtSoundDevice::NearEnd() const {
    qint64 played = 0;
    bool ended = false;
    if (!m_bStarted || m_heldMs >= 0 || m_bPending || !Played(played, ended))
        return false;
    return ended || LengthMs() - played <= kDrainMs;
}

void QtSoundDevice::Close() {
    if (!m_bOpen)
        return;
    // What is left of a sound closed in its last moments is still played out.
    if (m_bOutputPlaying && !NearEnd()) {
        m_pOutput->Stop();
        SoundLog::Stopped(m_sound->Path());
    }
    m_bOutputPlaying = false;
    m_bOpen = false;
    m_bStarted = false;
    m_bPending = false;
    m_heldMs = -1;
}

bool QtSoundDevice::Failed() const {
    if (m_bFailed || (m_sound && m_bOpen && m_sound->GetState() == DecodedSound::State::Failed))
        return true;
    if (!m_pOutput || !m_bOutputPlaying)
        return false;
    const SoundOutput::Progress progress = m_pOutput->GetProgress();
    return progress.run == m_nRun && progress.failed;
}

QString QtSoundDevice::ErrorText() const {
    if (m_strError.isEmpty() && m_sound && m_sound->GetState() == DecodedSound::State::Failed)
        return m_sound->ErrorText();
    if (m_strError.isEmpty() && m_pOutput && m_bOutputPlaying)
        return m_pOutput->GetProgress().error;
    return m_strError;
}

void QtSoundDevice::Fail(const QString& text) {
    m_bFailed = true;
    m_bPending = false;
    m_strError = text;
}
