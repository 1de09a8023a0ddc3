-- The shop floor of the big plant (after bench/plant.sql): 400 workers of the
-- workshop and its painting section, and :records shift records on the
-- generated request lines over the twelve months before the current one, with
-- the timesheet they fill. The records took no material (f_gds_qty_use 0), so
-- the stock rules hold as before. Run with psql -v records=1000000.
\set ON_ERROR_STOP 1
SET client_min_messages = warning;
BEGIN;

CREATE TEMP TABLE gen_w (n integer, id integer);
CREATE TEMP TABLE gen_l (n integer, id integer, id_app_doc integer, id_ii integer, o_id integer, price numeric);

WITH ins AS (
    INSERT INTO cmn_contractor.person (s_caption, s_second_name, s_first_name, s_third_name, id_staffpos, id_department, id_role)
    SELECT 'Рабочий ' || g || ' ' || (ARRAY['Сварщик', 'Резчик', 'Маляр', 'Сборщик'])[1 + g % 4],
           'Рабочий ' || g, 'Иван', 'Иванович', 9, CASE WHEN g % 4 = 2 THEN 6 ELSE 5 END, 9
      FROM generate_series(1, 400) g
    RETURNING id)
INSERT INTO gen_w SELECT row_number() OVER (ORDER BY id) - 1, id FROM ins;

-- Each generated line with the first operation of its product's process.
INSERT INTO gen_l
SELECT row_number() OVER (ORDER BY as1.id) - 1, as1.id, as1.id_app_doc, as1.id_ii, o.id, o.price
  FROM mnf_app.app_spec as1
  JOIN LATERAL (SELECT o.id, o.price FROM mnf_operation.operation o
                  JOIN mnf_proc_tech.proc_tech pt ON pt.id = o.id_proc_tech
                 WHERE pt.id_inventory_items = as1.id_ii ORDER BY pt.id, o.orderby LIMIT 1) o ON true
 WHERE as1.id > 11;

-- Spread over workers, days and shifts without a visible pattern; about a
-- tenth of the records wait for acceptance.
INSERT INTO accounts_dep.smena
    (w_id, i_id, o_id, kol_vo, brak, data, smena, cena, color, time, ok, vvod, prize, id_doc, id_doc_item, f_gds_qty_use, id_gds_use, id_cons_use)
SELECT w.id, l.id_ii, l.o_id, 1 + g % 20, CASE WHEN g % 17 = 0 THEN 1 ELSE 0 END, d.day, 1 + (g * 31) % 4, l.price, 0,
       1 + g % 4, CASE WHEN g % 10 = 0 THEN 'no' ELSE 'ok' END, d.day, 0, l.id_app_doc, l.id, 0, 0, 0
  FROM generate_series(1, :records) g
  CROSS JOIN LATERAL (SELECT (date_trunc('month', current_date) - interval '1 day')::date
                             - ((g::bigint * 104729) % 365)::integer AS day) d
  JOIN gen_w w ON w.n = (g::bigint * 7919) % 400
  JOIN gen_l l ON l.n = g % (SELECT count(*) FROM gen_l);

-- Days without records hold 0, as the entry screen leaves them.
INSERT INTO accounts_dep.h_tabel (smena, w_id, month, year,
    d1, d2, d3, d4, d5, d6, d7, d8, d9, d10, d11, d12, d13, d14, d15, d16,
    d17, d18, d19, d20, d21, d22, d23, d24, d25, d26, d27, d28, d29, d30, d31)
SELECT s.smena, s.w_id, extract(month FROM s.data)::integer, extract(year FROM s.data)::integer,
       coalesce(sum(s.time) FILTER (WHERE extract(day FROM s.data) = 1), 0),
       coalesce(sum(s.time) FILTER (WHERE extract(day FROM s.data) = 2), 0),
       coalesce(sum(s.time) FILTER (WHERE extract(day FROM s.data) = 3), 0),
       coalesce(sum(s.time) FILTER (WHERE extract(day FROM s.data) = 4), 0),
       coalesce(sum(s.time) FILTER (WHERE extract(day FROM s.data) = 5), 0),
       coalesce(sum(s.time) FILTER (WHERE extract(day FROM s.data) = 6), 0),
       coalesce(sum(s.time) FILTER (WHERE extract(day FROM s.data) = 7), 0),
       coalesce(sum(s.time) FILTER (WHERE extract(day FROM s.data) = 8), 0),
       coalesce(sum(s.time) FILTER (WHERE extract(day FROM s.data) = 9), 0),
       coalesce(sum(s.time) FILTER (WHERE extract(day FROM s.data) = 10), 0),
       coalesce(sum(s.time) FILTER (WHERE extract(day FROM s.data) = 11), 0),
       coalesce(sum(s.time) FILTER (WHERE extract(day FROM s.data) = 12), 0),
       coalesce(sum(s.time) FILTER (WHERE extract(day FROM s.data) = 13), 0),
       coalesce(sum(s.time) FILTER (WHERE extract(day FROM s.data) = 14), 0),
       coalesce(sum(s.time) FILTER (WHERE extract(day FROM s.data) = 15), 0),
       coalesce(sum(s.time) FILTER (WHERE extract(day FROM s.data) = 16), 0),
       coalesce(sum(s.time) FILTER (WHERE extract(day FROM s.data) = 17), 0),
       coalesce(sum(s.time) FILTER (WHERE extract(day FROM s.data) = 18), 0),
       coalesce(sum(s.time) FILTER (WHERE extract(day FROM s.data) = 19), 0),
       coalesce(sum(s.time) FILTER (WHERE extract(day FROM s.data) = 20), 0),
       coalesce(sum(s.time) FILTER (WHERE extract(day FROM s.data) = 21), 0),
       coalesce(sum(s.time) FILTER (WHERE extract(day FROM s.data) = 22), 0),
       coalesce(sum(s.time) FILTER (WHERE extract(day FROM s.data) = 23), 0),
       coalesce(sum(s.time) FILTER (WHERE extract(day FROM s.data) = 24), 0),
       coalesce(sum(s.time) FILTER (WHERE extract(day FROM s.data) = 25), 0),
       coalesce(sum(s.time) FILTER (WHERE extract(day FROM s.data) = 26), 0),
       coalesce(sum(s.time) FILTER (WHERE extract(day FROM s.data) = 27), 0),
       coalesce(sum(s.time) FILTER (WHERE extract(day FROM s.data) = 28), 0),
       coalesce(sum(s.time) FILTER (WHERE extract(day FROM s.data) = 29), 0),
       coalesce(sum(s.time) FILTER (WHERE extract(day FROM s.data) = 30), 0),
       coalesce(sum(s.time) FILTER (WHERE extract(day FROM s.data) = 31), 0)
  FROM accounts_dep.smena s JOIN gen_w w ON w.id = s.w_id
 GROUP BY s.w_id, s.smena, extract(year FROM s.data), extract(month FROM s.data);

COMMIT;
ANALYZE;
