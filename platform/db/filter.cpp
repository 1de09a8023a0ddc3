/*
 * Turns a filter expression into a tree of FilterNode, matches LIKE patterns and orders values for
 * sorting. Lexer cuts the text into tokens, each keeping its start offset for error messages.
 * Parser reads one token ahead in tok_ and builds the tree by recursive descent: OR binds loosest,
 * then AND, then NOT and brackets. Each like comparison is compiled once at parse time into a
 * LikePattern and, for plain prefix or contains patterns, into a shortcut that likeMatch tries
 * first. compareValues gives the sort order and uses compareDecimals to compare decimal digit
 * strings exactly.
 */
#include "dataset_internal.h"

#include <cstring>

namespace zdb {

namespace {

// One lexical unit: pos is the 0-based offset of its first non-space character, which fail reports
// 1-based. End, with empty text, marks the end of input.
struct Token {
    enum Kind { End, Ident, String, Number, Op, LParen, RParen } kind = End;
    QString text;
    int pos = 0;
};

// Keeps a reference to the text, so the string must outlive the lexer; i_ only moves forward.
class Lexer {
public:
    explicit Lexer(const QString& s) : s_(s) {}
    // Skips white space, then picks the kind from the first character: quote, a digit (or a sign
    // or point before a digit), a letter or underscore, a bracketed name, a parenthesis, or an
    // operator. Anything else fails.
    Token next() {
        while (i_ < s_.size() && s_[i_].isSpace()) ++i_;
        Token t;
        t.pos = int(i_);
        if (i_ >= s_.size()) return t;
        const QChar c = s_[i_];
        // Inside quotes a doubled quote stands for one quote, so 'it''s' gives it's. If the text
        // ends before the closing quote, the error points at the opening quote.
        if (c == QLatin1Char('\'')) {
            ++i_;
            while (true) {
                if (i_ >= s_.size()) fail(t.pos, QStringLiteral("незакрытая кавычка"));
                if (s_[i_] == QLatin1Char('\'')) {
                    if (i_ + 1 < s_.size() && s_[i_ + 1] == QLatin1Char('\'')) { t.text += QLatin1Char('\''); i_ += 2; continue; }
                    ++i_;
                    break;
                }
                t.text += s_[i_++];
            }
            t.kind = Token::String;
        } else if (c.isDigit() || ((c == QLatin1Char('-') || c == QLatin1Char('.')) && i_ + 1 < s_.size() && s_[i_ + 1].isDigit())) {
            qsizetype start = i_++;
            while (i_ < s_.size() && (s_[i_].isDigit() || s_[i_] == QLatin1Char('.') || s_[i_] == QLatin1Char(','))) ++i_;
            t.kind = Token::Number;
            t.text = s_.mid(start, i_ - start);
            t.text.replace(QLatin1Char(','), QLatin1Char('.'));
        } else if (c.isLetter() || c == QLatin1Char('_')) {
            qsizetype start = i_;
            while (i_ < s_.size() && (s_[i_].isLetterOrNumber() || s_[i_] == QLatin1Char('_') || s_[i_] == QLatin1Char('.'))) ++i_;
            t.kind = Token::Ident;
            t.text = s_.mid(start, i_ - start);
        } else if (c == QLatin1Char('[')) {
            qsizetype end = s_.indexOf(QLatin1Char(']'), i_);
            if (end < 0) fail(t.pos, QStringLiteral("незакрытая скобка ["));
            t.kind = Token::Ident;
            t.text = s_.mid(i_ + 1, end - i_ - 1);
            i_ = end + 1;
        } else if (c == QLatin1Char('(')) { t.kind = Token::LParen; ++i_; }
        else if (c == QLatin1Char(')')) { t.kind = Token::RParen; ++i_; }
        else {
            // Two-character operators are tried first, so that <= is not read as < followed by =.
            // != is stored as <>, so later code sees only one spelling.
            static const char* ops[] = {"<>", "!=", "<=", ">=", "=", "<", ">"};
            for (const char* op : ops) {
                QLatin1String o(op);
                if (s_.mid(i_, o.size()) == o) {
                    t.kind = Token::Op;
                    t.text = o == QLatin1String("!=") ? QStringLiteral("<>") : QString(o);
                    i_ += o.size();
                    return t;
                }
            }
            fail(t.pos, QStringLiteral("неожиданный символ «%1»").arg(c));
        }
        return t;
    }
    // Throws DbError with the whole filter text and the 1-based position. It never returns, so
    // callers need no value after it.
    [[noreturn]] void fail(int pos, const QString& what) const {
        throw DbError(QStringLiteral("Ошибка в условии фильтра «%1» (позиция %2): %3").arg(s_).arg(pos + 1).arg(what));
    }

private:
    const QString& s_;
    qsizetype i_ = 0;
};

bool isAny(QChar c) { return c == QLatin1Char('%') || c == QLatin1Char('*'); }

// Marks the cheaper shapes: exactly one piece with no _ wildcard and a trailing run wildcard. abc%
// becomes Prefix and %abc% becomes Contains, while abc, %abc and a_c% stay General. A lone % gives
// Contains with an empty core, which matches every text.
void classifyLike(FilterNode& n) {
    n.pattern = compileLike(n.foldedLiteral);
    const auto& p = n.pattern;
    if (p.anchoredEnd || p.pieces.size() != 1 || p.pieces[0].contains(QChar(0))) return;
    n.likeShape = p.anchoredStart ? FilterNode::Prefix : FilterNode::Contains;
    n.likeCore = p.pieces[0];
}

// How deep a filter may nest before it is refused rather than risk the stack.
constexpr int kMaxFilterDepth = 200;

// The constructor reads the first token. parse fails with the position of any token left over
// after the top expression.
class Parser {
public:
    explicit Parser(const QString& s) : lex_(s) { advance(); }
    std::shared_ptr<FilterNode> parse() {
        auto n = orExpr();
        if (tok_.kind != Token::End) lex_.fail(tok_.pos, QStringLiteral("лишний текст"));
        return n;
    }

private:
    using Node = FilterNode;
    // Keywords are identifiers compared without case, so AND, and and And all work.
    bool isWord(const char* w) const { return tok_.kind == Token::Ident && tok_.text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0; }
    void advance() { tok_ = lex_.next(); }

    // Builds And, Or or Not (r null) and records the tree depth. Chains are built by loops, not
    // recursion, so they are capped here too: a=1 or a=2 ... with 200 ORs reaches depth 201 and is
    // refused.
    std::shared_ptr<Node> binary(Node::Kind k, std::shared_ptr<Node> l, std::shared_ptr<Node> r) {
        auto n = std::make_shared<Node>();
        n->kind = k;
        n->depth = 1 + std::max(l ? l->depth : 0, r ? r->depth : 0);
        if (n->depth > kMaxFilterDepth) lex_.fail(tok_.pos, QStringLiteral("слишком глубокая вложенность условий"));
        n->left = std::move(l);
        n->right = std::move(r);
        return n;
    }
    // Repeated ORs build a left-leaning tree, and AND binds tighter, so a and b or c groups as (a
    // and b) or c.
    std::shared_ptr<Node> orExpr() {
        auto l = andExpr();
        while (isWord("or")) { advance(); l = binary(Node::Or, l, andExpr()); }
        return l;
    }
    std::shared_ptr<Node> andExpr() {
        auto l = unary();
        while (isWord("and")) { advance(); l = binary(Node::And, l, unary()); }
        return l;
    }
    std::shared_ptr<Node> unary() {
        // Each level of brackets or NOT recurses: refuse before the stack runs out.
        if (++nesting_ > kMaxFilterDepth) lex_.fail(tok_.pos, QStringLiteral("слишком глубокая вложенность условий"));
        std::shared_ptr<Node> n;
        // NOT takes a single unary term, so not a=1 and b=2 means (not a=1) and b=2.
        if (isWord("not")) {
            advance();
            n = binary(Node::Not, unary(), nullptr);
        } else if (tok_.kind == Token::LParen) {
            advance();
            n = orExpr();
            if (tok_.kind != Token::RParen) lex_.fail(tok_.pos, QStringLiteral("ожидалась «)»"));
            advance();
        } else {
            n = comparison();
        }
        // Restored on the way out, so nesting_ counts only the levels open at once, not the total
        // number of conditions.
        --nesting_;
        return n;
    }
    // Expects a field name, then IS [NOT] NULL, or [NOT] LIKE, or an operator, followed by one
    // literal. The words and, or and like are refused as field names.
    std::shared_ptr<Node> comparison() {
        if (tok_.kind != Token::Ident || isWord("and") || isWord("or") || isWord("like"))
            lex_.fail(tok_.pos, QStringLiteral("ожидалось имя поля"));
        auto n = std::make_shared<Node>();
        n->field = tok_.text;
        advance();
        if (isWord("is")) {
            advance();
            bool negate = false;
            if (isWord("not")) { negate = true; advance(); }
            if (!isWord("null")) lex_.fail(tok_.pos, QStringLiteral("ожидалось NULL"));
            advance();
            n->kind = Node::IsNull;
            // x is not null becomes a Not node over an IsNull node, so IsNull itself has no
            // negated form.
            return negate ? binary(Node::Not, n, nullptr) : n;
        }
        bool negateLike = false;
        // NOT after a field name is accepted only before LIKE; a not = 1 fails here.
        if (isWord("not")) { negateLike = true; advance(); if (!isWord("like")) lex_.fail(tok_.pos, QStringLiteral("ожидалось LIKE")); }
        n->kind = Node::Compare;
        if (isWord("like")) n->op = QStringLiteral("like");
        else if (tok_.kind == Token::Op) n->op = tok_.text;
        else lex_.fail(tok_.pos, QStringLiteral("ожидалась операция сравнения"));
        advance();
        // A literal is a string, a number parsed as double, true or false as bool, or null as an
        // empty QVariant. Any other bare word fails, so a field cannot be compared with another
        // field.
        if (tok_.kind == Token::String) n->literal = tok_.text;
        else if (tok_.kind == Token::Number) {
            bool ok = false;
            double v = tok_.text.toDouble(&ok);
            if (!ok) lex_.fail(tok_.pos, QStringLiteral("неверное число"));
            n->literal = v;
        } else if (isWord("true") || isWord("false")) n->literal = isWord("true");
        else if (isWord("null")) n->literal = QVariant();
        else lex_.fail(tok_.pos, QStringLiteral("ожидалось значение"));
        // A LIKE against a number or bool uses its text form: price like 12 uses the pattern 12.
        if (n->op == QLatin1String("like") && n->literal.typeId() != QMetaType::QString)
            n->literal = n->literal.toString();
        // Numbers keep no folded text. Strings and bools are case-folded once here, and a null
        // literal folds to an empty text.
        n->foldedLiteral = n->literal.typeId() == QMetaType::Double ? QString() : n->literal.toString().toCaseFolded();
        n->like = n->op == QLatin1String("like");
        if (n->like) classifyLike(*n);
        advance();
        return negateLike ? binary(Node::Not, n, nullptr) : n;
    }

    Lexer lex_;
    Token tok_;
    int nesting_ = 0;
};

// Finds piece p in t at or after 'from' ('\0' in p matches any one character);
// -1 when it is not there.
qsizetype findPiece(QStringView t, const QString& p, qsizetype from) {
    const qsizetype n = t.size(), m = p.size();
    // A plain scan of at most (n-m+1)*m character checks. A piece longer than what is left of t is
    // never found.
    for (qsizetype i = from; i + m <= n; ++i) {
        qsizetype j = 0;
        while (j < m && (p[j] == QChar(0) || p[j] == t[i + j])) ++j;
        if (j == m) return i;
    }
    return -1;
}

bool pieceAt(QStringView t, const QString& p, qsizetype at) {
    // A negative offset, or one where p would run past the end, is false and never reads out of
    // range.
    if (at < 0 || at + p.size() > t.size()) return false;
    for (qsizetype j = 0; j < p.size(); ++j)
        if (p[j] != QChar(0) && p[j] != t[at + j]) return false;
    return true;
}

}  // namespace

std::shared_ptr<FilterNode> parseFilter(const QString& text) {
    Parser p(text);
    return p.parse();
}

// Splits the pattern at % and * into literal pieces, turns _ into '\0', and takes the character
// after a backslash literally. Runs of wildcards collapse: %%a%%b% gives the pieces a and b,
// unanchored at both ends. A pattern with no literal piece still gets one empty piece, so pieces
// is never empty.
FilterNode::LikePattern compileLike(const QString& pattern) {
    FilterNode::LikePattern out;
    QString piece;
    bool pendingAny = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        QChar c = pattern[i];
        if (isAny(c)) {
            // Only a wildcard that comes before any other character clears anchoredStart.
            if (out.pieces.empty() && piece.isEmpty() && !pendingAny) out.anchoredStart = false;
            if (!piece.isEmpty() || !out.pieces.empty()) {
                if (!piece.isEmpty()) out.pieces.push_back(piece);
                piece.clear();
            }
            pendingAny = true;
            continue;
        }
        // \% and \_ become the literal characters. A backslash at the very end is kept as a
        // literal backslash.
        if (c == QLatin1Char('\\') && i + 1 < pattern.size()) c = pattern[++i];
        else if (c == QLatin1Char('_')) c = QChar(0);
        pendingAny = false;
        piece += c;
    }
    // anchoredEnd is false exactly when the pattern ends in an unescaped run wildcard.
    out.anchoredEnd = !pendingAny;
    if (!piece.isEmpty() || out.pieces.empty()) out.pieces.push_back(piece);
    return out;
}

// Greedy, leftmost placement of the pieces between the "any run" wildcards is
// exact for such patterns and never backtracks: time linear in the text for a
// given pattern.
bool likeMatch(QStringView text, const FilterNode::LikePattern& p) {
    const auto& pieces = p.pieces;
    const size_t k = pieces.size();
    // With no run wildcard the text must have exactly the piece's length: a_c matches abc but not
    // abcd.
    if (p.anchoredStart && p.anchoredEnd && k == 1)
        return text.size() == pieces[0].size() && pieceAt(text, pieces[0], 0);
    qsizetype pos = 0;
    size_t first = 0, last = k;
    // An anchored first piece must sit at offset 0, and the search then resumes after it.
    if (p.anchoredStart) {
        if (!pieceAt(text, pieces[0], 0)) return false;
        pos = pieces[0].size();
        first = 1;
    }
    qsizetype end = text.size();
    // An anchored last piece is checked at the very end and cut off the window, so middle pieces
    // cannot use its characters. The check against pos refuses overlap: ab%bc against abc fails.
    // The guard last > first stops the one piece of abc% from also being taken as a tail.
    if (p.anchoredEnd && last > first) {
        const QString& tail = pieces[last - 1];
        if (end - tail.size() < pos || !pieceAt(text, tail, end - tail.size())) return false;
        end -= tail.size();
        --last;
    }
    const QStringView window = text.left(end);
    // Middle pieces are placed in order, each at its leftmost fit after the previous one, inside
    // the window.
    for (size_t i = first; i < last; ++i) {
        const qsizetype at = findPiece(window, pieces[i], pos);
        if (at < 0) return false;
        pos = at + pieces[i].size();
    }
    return true;
}

bool likeMatch(QStringView text, const QString& pattern) { return likeMatch(text, compileLike(pattern)); }

// Uses the shortcut chosen by classifyLike when there is one. Otherwise it uses the compiled
// pattern, which classifyLike also filled.
bool likeMatch(QStringView text, const FilterNode& n) {
    switch (n.likeShape) {
    case FilterNode::Prefix: return text.startsWith(n.likeCore);
    case FilterNode::Contains: return text.contains(n.likeCore);
    case FilterNode::General: break;
    }
    return likeMatch(text, n.pattern);
}

// Escapes every character that compileLike treats specially, so the result matches only the text
// itself: 50%_off becomes 50\%\_off.
QString likeLiteral(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('*') || c == QLatin1Char('\\')) out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

// Two numeric columns' digits compared exactly, however many there are.
int compareDecimals(const QByteArray& a, const QByteArray& b) {
    // Each side is split into a sign, whole digits without leading zeros, and a fraction without
    // trailing zeros, so 007.50 and 7.5 compare equal.
    const bool na = a.startsWith('-'), nb = b.startsWith('-');
    auto split = [](const QByteArray& d, bool neg) {
        QByteArray s = neg ? d.mid(1) : d;
        const qsizetype point = s.indexOf('.');
        QByteArray whole = point < 0 ? s : s.left(point), frac = point < 0 ? QByteArray() : s.mid(point + 1);
        while (whole.size() > 1 && whole.startsWith('0')) whole.remove(0, 1);
        while (frac.endsWith('0')) frac.chop(1);
        return std::pair{whole, frac};
    };
    auto [wa, fa] = split(a, na);
    auto [wb, fb] = split(b, nb);
    // -0, 0.00 and .0 all count as zero, so they compare equal to 0 whatever their sign.
    const bool zeroA = (wa == "0" || wa.isEmpty()) && fa.isEmpty(), zeroB = (wb == "0" || wb.isEmpty()) && fb.isEmpty();
    const int sa = zeroA ? 0 : (na ? -1 : 1), sb = zeroB ? 0 : (nb ? -1 : 1);
    if (sa != sb) return sa < sb ? -1 : 1;
    int mag = 0;
    // With equal signs, more whole digits means a larger magnitude (12 > 9). Equal lengths compare
    // digit by digit, then the fractions are padded with zeros to one length: 0.5 against 0.45
    // compares 50 with 45.
    if (wa.size() != wb.size()) mag = wa.size() < wb.size() ? -1 : 1;
    else if (int c = std::memcmp(wa.constData(), wb.constData(), size_t(wa.size())); c != 0) mag = c < 0 ? -1 : 1;
    else {
        const qsizetype n = std::max(fa.size(), fb.size());
        fa = fa.leftJustified(n, '0');
        fb = fb.leftJustified(n, '0');
        if (int c = std::memcmp(fa.constData(), fb.constData(), size_t(n)); c != 0) mag = c < 0 ? -1 : 1;
    }
    // For negatives the larger magnitude is the smaller value, so -12 < -9.
    return sa < 0 ? -mag : mag;
}

// Null or invalid values sort first and equal each other. The rest are converted to the column's
// type, and Text compares without case.
int compareValues(const QVariant& a, const QVariant& b, FieldType type) {
    const bool an = !a.isValid() || a.isNull(), bn = !b.isValid() || b.isNull();
    if (an || bn) return an == bn ? 0 : (an ? -1 : 1);
    switch (type) {
    case FieldType::Integer: {
        qlonglong x = a.toLongLong(), y = b.toLongLong();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case FieldType::Float: {
        // Two byte arrays are the decimal digit strings that fetchResult reads from numeric
        // columns; they compare exactly. Any other pair goes through double.
        if (a.typeId() == QMetaType::QByteArray && b.typeId() == QMetaType::QByteArray)
            return compareDecimals(a.toByteArray(), b.toByteArray());
        double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case FieldType::Date: {
        QDate x = a.toDate(), y = b.toDate();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case FieldType::DateTime: {
        QDateTime x = a.toDateTime(), y = b.toDateTime();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case FieldType::Boolean:
        // false sorts before true.
        return int(a.toBool()) - int(b.toBool());
    case FieldType::Text:
        break;
    }
    return QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive);
}

}  // namespace zdb
