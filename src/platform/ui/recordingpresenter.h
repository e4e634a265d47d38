#pragma once

#include "messages.h"

#include <QList>
#include <QStringList>

#include <initializer_list>

// A presenter for tests: records every message and question, answers questions from a queue
// (then with the default answer) and opens no window. Installs itself for its lifetime.
class RecordingPresenter : public MessagePresenter
{
public:
    static constexpr int question = -1; // the kind recorded for a ShowSorgu

    struct Message
    {
        QString text;
        int kind = 0;
        bool operator==(const Message &other) const = default;
    };

    RecordingPresenter()
        : m_previous(messagePresenter())
    {
        setMessagePresenter(this);
    }
    ~RecordingPresenter() override { setMessagePresenter(m_previous); }
    RecordingPresenter(const RecordingPresenter &) = delete;
    RecordingPresenter &operator=(const RecordingPresenter &) = delete;

    void showUyari(const QString &text, int kind) override { m_messages.append({text, kind}); }

    bool showSorgu(const QString &text) override
    {
        m_messages.append({text, question});
        return m_answers.isEmpty() ? m_defaultAnswer : m_answers.takeFirst();
    }

    // Answers of the next questions, in order.
    void answer(std::initializer_list<bool> answers) { m_answers += QList<bool>(answers); }
    void setDefaultAnswer(bool answer) { m_defaultAnswer = answer; }
    int pendingAnswers() const { return int(m_answers.size()); }

    const QList<Message> &messages() const { return m_messages; }
    QStringList texts() const
    {
        QStringList result;
        for (const Message &m : m_messages)
            result << m.text;
        return result;
    }
    Message last() const { return m_messages.value(m_messages.size() - 1); }
    void clear() { m_messages.clear(); }

private:
    MessagePresenter *m_previous = nullptr;
    QList<Message> m_messages;
    QList<bool> m_answers;
    bool m_defaultAnswer = false;
};
