#pragma once
// The answer to a yes/no question.

namespace merivant {

// Escape and the close box on a question whose No throws the user's work
// away answer neither Yes nor No: Dismissed, and the command that asked
// stops with everything as it was.
enum class Answer { Yes, No, Dismissed };

}  // namespace merivant
