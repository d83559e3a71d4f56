// Judges Oracle scripts by an outside grammar. Each input line is a script as a JSON array of one string; each output
// line is the JSON array of its syntax errors. The first argument is the folder that holds node_modules.

const { createRequire } = require('node:module');
const path = require('node:path');
const readline = require('node:readline');

const { getParserFromInput } = createRequire(path.join(process.argv[2], 'index.js'))('@griffithswaite/ts-plsql-parser');

function errorsOf(script) {
    const errors = [];
    const listener = {
        syntaxError: (recognizer, symbol, line, column, message) =>
            errors.push(`line ${line}:${column + 1} ${message.slice(0, 200)}`),
        reportAmbiguity() {},
        reportAttemptingFullContext() {},
        reportContextSensitivity() {},
    };
    const parser = getParserFromInput(script);
    for (const recognizer of [parser, parser.getTokenStream().tokenSource]) {
        recognizer.removeErrorListeners();
        recognizer.addErrorListener(listener);
    }
    parser.sql_script();
    return errors;
}

readline.createInterface({ input: process.stdin }).on('line', (line) => {
    console.log(JSON.stringify(errorsOf(JSON.parse(line)[0])));
});
