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

\ir plant_timesheet.sql

COMMIT;
ANALYZE;
