// node driver.js SCENARIO [ARGUMENT]: runs one scenario through the oracledb driver, which loads the sandbox's
// libclntsh.so as it would Oracle's, and prints what it saw as JSON. The tests do the judging.

'use strict';

const { buffer, text } = require('node:stream/consumers');
const { Readable } = require('node:stream');
const { pipeline } = require('node:stream/promises');
const oracledb = require('oracledb');
const columns = require('./columns.json');

const logOn = (password = 'tiger') => oracledb.getConnection({ user: 'scott', password, connectString: 'SANDBOX' });
const typeOf = (column) => oracledb[`DB_TYPE_${column.type}`];
const single = async (connection, sql) => (await connection.execute(sql)).rows[0][0];

function valueOf(column) {
  const content = column.text.repeat(column.repeat ?? 1);
  switch (column.type) {
    case 'NUMBER':
      return content.includes('.') ? Number(content) : BigInt(content);
    case 'BINARY_DOUBLE':
      return Number(content);
    case 'DATE':
    case 'TIMESTAMP':
      return new Date(content);
    case 'RAW':
    case 'BLOB':
      return Buffer.from(content, 'hex');
    default:
      return content;
  }
}

async function textOf(value) {
  if (value === null) return null;
  if (value instanceof oracledb.Lob) return textOf(await (value.type === oracledb.BLOB ? buffer(value) : text(value)));
  if (value instanceof Date) return value.toISOString().replace('T', ' ').replace(/(\.000)?Z/, '');
  return Buffer.isBuffer(value) ? value.toString('hex').toUpperCase() : String(value);
}

// A double would lose digits.
const exactNumbers = {
  fetchTypeHandler: ({ dbType, precision }) =>
    dbType === oracledb.DB_TYPE_NUMBER && precision > 15 ? { type: oracledb.STRING } : undefined,
};

async function rowsOf(connection, sql) {
  const result = await connection.execute(sql, [], exactNumbers);
  const rows = [];
  for (const row of result.rows) {
    rows.push([]);
    for (const value of row) rows.at(-1).push(await textOf(value));
  }
  return rows;
}

async function failureOf(promise) {
  try {
    await promise;
    return null;
  } catch (error) {
    return { code: error.errorNum, offset: error.offset, message: error.message.split('\n')[0] };
  }
}

const scenarios = {
  read: rowsOf,

  async describe(connection, sql) {
    const { metaData } = await connection.getStatementInfo(sql);
    return metaData.map((column) => ({ ...column, dbType: column.dbType.name.replace('DB_TYPE_', '') }));
  },

  async write(connection) {
    for (const column of columns) {
      let value = valueOf(column);
      if (column.type.endsWith('LOB')) {
        const lob = await connection.createLob(typeOf(column));
        await pipeline(Readable.from([value]), lob);
        value = lob;
      }
      const type = column.type === 'LONG' ? oracledb.STRING : typeOf(column);
      await connection.execute(`UPDATE samples SET ${column.name} = :v WHERE id = 1`, { v: { type, val: value } });
    }
    await connection.commit();
    return {};
  },

  async transactions(connection) {
    const other = await logOn();
    const insert = (id) => connection.execute('INSERT INTO samples (id) VALUES (:id)', { id });
    const count = () => single(other, 'SELECT COUNT(*) FROM samples WHERE id >= 10');
    const inserted = (await insert(10)).rowsAffected;
    const seenBeforeCommit = await count();
    await connection.commit();
    const seenAfterCommit = await count();
    await insert(11);
    await connection.rollback();
    await connection.execute('INSERT INTO samples (id) VALUES (12)', [], { autoCommit: true });
    await other.close();
    return { inserted, seenBeforeCommit, seenAfterCommit };
  },

  async variables(connection) {
    const out = (type, maxSize) => ({ dir: oracledb.BIND_OUT, type, maxSize });
    const block = await connection.execute('BEGIN :twice := :n * 2; :word := UPPER(:word); END;', {
      n: 21,
      twice: out(oracledb.NUMBER),
      word: { dir: oracledb.BIND_INOUT, val: 'été', maxSize: 40 },
    });
    const returning = await connection.execute('UPDATE samples SET small = 7 WHERE id = 2 RETURNING small + id INTO :s', {
      s: out(oracledb.NUMBER),
    });
    const opened = await connection.execute('BEGIN OPEN :c FOR SELECT id FROM samples ORDER BY id; END;', {
      c: out(oracledb.CURSOR),
    });
    const cursor = await opened.outBinds.c.getRows();
    await opened.outBinds.c.close();
    await connection.rollback();
    return { ...block.outBinds, returned: returning.outBinds.s[0], cursor: cursor.flat() };
  },

  async output(connection) {
    await connection.ping();
    await connection.execute("BEGIN DBMS_OUTPUT.ENABLE(NULL); DBMS_OUTPUT.PUT_LINE('één'); DBMS_OUTPUT.PUT_LINE('two'); END;");
    const { outBinds } = await connection.execute('BEGIN DBMS_OUTPUT.GET_LINES(:lines, :count); END;', {
      lines: { dir: oracledb.BIND_OUT, type: oracledb.STRING, maxArraySize: 5 },
      count: { dir: oracledb.BIND_INOUT, val: 5 },
    });
    return outBinds.lines.slice(0, outBinds.count);
  },

  fail: (connection, sql) => failureOf(connection.execute(sql)),

  wrongPassword: () => failureOf(logOn('lion')),

  // The update waits for a row that another session holds, so nothing but a break can end it.
  async interrupt(connection) {
    const holder = await logOn();
    const update = 'UPDATE samples SET small = 1 WHERE id = 1';
    await holder.execute(update);
    const breaker = setInterval(() => connection.break(), 50);
    const failure = await failureOf(connection.execute(update));
    clearInterval(breaker);
    await holder.rollback();
    await holder.close();
    return failure;
  },

  async timeFetch(connection, sql) {
    const start = performance.now();
    const { resultSet } = await connection.execute(sql, [], { resultSet: true, fetchArraySize: 1000 });
    let rows = 0;
    for (let batch; (batch = await resultSet.getRows(1000)).length > 0; ) rows += batch.length;
    await resultSet.close();
    return { rows, seconds: (performance.now() - start) / 1000 };
  },
};

async function main(scenario, argument) {
  oracledb.initOracleClient();
  const connection = await logOn();
  const result = await scenarios[scenario](connection, argument);
  await connection.close();
  console.log(JSON.stringify({ result }));
}

main(...process.argv.slice(2)).catch((error) => {
  console.error(error);
  process.exit(1);
});
