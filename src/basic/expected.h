// SPDX-License-Identifier: MIT
// The one way a computing function reports failure: it returns an Expected<T> (a value or the
// Problem that prevented it) or a Status (nothing or a Problem). Both must be looked at, so a
// refusal cannot be dropped unseen; no exception crosses a library boundary instead.
#pragma once

#include <cassert>
#include <utility>
#include <variant>

#include "basic/problem.h"

namespace basic {

template <class T>
class [[nodiscard]] Expected {
public:
    Expected(T value) : m_v(std::in_place_index<0>, std::move(value)) {}
    Expected(Problem problem) : m_v(std::in_place_index<1>, std::move(problem)) {}

    bool hasValue() const { return m_v.index() == 0; }
    explicit operator bool() const { return hasValue(); }

    // Only with a value.
    const T& operator*() const& {
        assert(hasValue());
        return *std::get_if<0>(&m_v);
    }
    T&& operator*() && {
        assert(hasValue());
        return std::move(*std::get_if<0>(&m_v));
    }
    const T* operator->() const {
        assert(hasValue());
        return std::get_if<0>(&m_v);
    }
    // Only without a value.
    const Problem& problem() const {
        assert(!hasValue());
        return *std::get_if<1>(&m_v);
    }

private:
    std::variant<T, Problem> m_v;
};

class [[nodiscard]] Status {
public:
    static Status ok() { return Status(); }
    Status(Problem problem) : m_problem(std::move(problem)), m_ok(false) {}

    bool isOk() const { return m_ok; }
    explicit operator bool() const { return m_ok; }
    // Only when not ok.
    const Problem& problem() const {
        assert(!m_ok);
        return m_problem;
    }

private:
    Status() = default;
    Problem m_problem;
    bool m_ok = true;
};

}  // namespace basic
