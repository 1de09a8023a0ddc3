-- A plant after five years of work, on top of the demo database: 300 workers,
-- about 5,000 items, 20,000 requests of 5 lines, about 1,000,000 shift
-- records with their timesheet, 200,000 receipt lines of bought items in
-- 20,000 orders, 50,000 purchase lines, the issue lines and work plans of
-- every line past the reserve, and the take-in of the finished goods.
--
-- The lines age with their request: the oldest are produced and taken in,
-- then come lines waiting for the take-in, lines in production (part of their
-- first operation done), reserved lines whose issue lines wait for a
-- warehouse, and the newest 2,000 are entered. The records of a line's first
-- operation take its material and paint as the shift record entry does, and
-- every stock row holds exactly what its lines still need, so the stock rules
-- hold as on the demo. The newest receipt orders (500 lines) wait for
-- acceptance. 60,000 of the lines taken in went out in 15,000 shipments;
-- 600 empty finished-goods orders of today wait for a take-in. Run with
-- psql (scripts/gen-plant --big).
\set ON_ERROR_STOP 1
SET client_min_messages = warning;
BEGIN;

CREATE TEMP TABLE gen_m (n integer PRIMARY KEY, id integer);  -- bought materials
CREATE TEMP TABLE gen_c (n integer PRIMARY KEY, id integer);  -- colours
CREATE TEMP TABLE gen_b (n integer PRIMARY KEY, id integer);  -- blanks
CREATE TEMP TABLE gen_p (n integer PRIMARY KEY, id integer);  -- products
CREATE TEMP TABLE gen_w (n integer PRIMARY KEY, id integer);  -- workers
CREATE TEMP TABLE gen_j (n integer PRIMARY KEY, id integer);  -- counterparties

WITH ins AS (
    INSERT INTO cmn_inventory_items.inventory_items (marka, id_nom, id_type, massa, width, thick, ral, ral_cons, id_msm, cost_price)
    SELECT 'Прокат ' || g, 1 + g % 3, 0, 0, 1000, 2, false, 0, 1, 40 + g % 90 FROM generate_series(1, 1000) g
    RETURNING id)
INSERT INTO gen_m SELECT row_number() OVER (ORDER BY id), id FROM ins;

WITH ins AS (
    INSERT INTO cmn_inventory_items.inventory_items (marka, id_nom, id_type, massa, width, thick, ral, ral_cons, id_msm, cost_price)
    SELECT 'RAL ' || (1000 + g * 37), 7, 3, 0, 0, 0, false, 0, 1, 400 + g FROM generate_series(1, 60) g
    RETURNING id)
INSERT INTO gen_c SELECT row_number() OVER (ORDER BY id), id FROM ins;

WITH ins AS (
    INSERT INTO cmn_inventory_items.inventory_items (marka, id_nom, id_type, massa, width, thick, ral, ral_cons, id_msm, cost_price)
    SELECT 'Заготовка ' || g, 4, 1, 1.5 + (g % 4) * 0.5, 800, 1.5, false, 0, 4, 200 + g FROM generate_series(1, 400) g
    RETURNING id)
INSERT INTO gen_b SELECT row_number() OVER (ORDER BY id), id FROM ins;

WITH ins AS (
    INSERT INTO cmn_inventory_items.inventory_items (marka, id_nom, id_type, massa, width, thick, ral, ral_cons, id_msm, cost_price)
    SELECT 'Изделие ' || g, 5 + g % 2, 2, 0.5 + g % 10, 600, 2, true, 0.05 + (g % 5) * 0.05, 4, 300 + g FROM generate_series(1, 3500) g
    RETURNING id)
INSERT INTO gen_p SELECT row_number() OVER (ORDER BY id), id FROM ins;

WITH ins AS (
    INSERT INTO cmn_contractor.jur_person (s_caption, s_full_caption, s_ogrn, s_inn)
    SELECT 'ООО "Контрагент ' || g || '"', 'Общество с ограниченной ответственностью "Контрагент ' || g || '"',
           (1000000000000 + g)::text, (6600000000 + g)::text
      FROM generate_series(1, 200) g
    RETURNING id)
INSERT INTO gen_j SELECT row_number() OVER (ORDER BY id) - 1, id FROM ins;

WITH ins AS (
    INSERT INTO cmn_contractor.person (s_caption, s_second_name, s_first_name, s_third_name, id_staffpos, id_department, id_role)
    SELECT 'Рабочий ' || g || ' ' || (ARRAY['Сварщик', 'Резчик', 'Маляр', 'Сборщик'])[1 + g % 4],
           'Рабочий ' || g, 'Иван', 'Иванович', 9, CASE WHEN g % 4 = 2 THEN 6 ELSE 5 END, 9
      FROM generate_series(1, 300) g
    RETURNING id)
INSERT INTO gen_w SELECT row_number() OVER (ORDER BY id) - 1, id FROM ins;

-- Processes: a blank from a material; a product from a material, or every
-- fourth from a blank; every tenth product has a second process.
INSERT INTO mnf_proc_tech.proc_tech (s_caption, id_inventory_items, id_gds)
SELECT 'ТП заготовки ' || b.n, b.id, m.id FROM gen_b b JOIN gen_m m ON m.n = 1 + b.n % 1000;
INSERT INTO mnf_proc_tech.proc_tech (s_caption, id_inventory_items, id_gds)
SELECT 'ТП изделия ' || p.n, p.id, CASE WHEN p.n % 4 = 0 THEN b.id ELSE m.id END
  FROM gen_p p JOIN gen_m m ON m.n = 1 + p.n % 1000 JOIN gen_b b ON b.n = 1 + p.n % 400;
INSERT INTO mnf_proc_tech.proc_tech (s_caption, id_inventory_items, id_gds)
SELECT 'ТП изделия ' || p.n || ', второй', p.id, m.id FROM gen_p p JOIN gen_m m ON m.n = 1 + (p.n + 7) % 1000 WHERE p.n % 10 = 0;
INSERT INTO mnf_operation.operation (id_type, id_state, price, id_inventory_items, id_proc_tech, orderby)
SELECT 1 + (pt.id + k) % 8, 0, 5 + k, pt.id_inventory_items, pt.id, k
  FROM mnf_proc_tech.proc_tech pt, generate_series(1, 3) k
 WHERE pt.s_caption LIKE 'ТП %';

-- The process a product's lines are made by: its first one.
CREATE TEMP TABLE gen_pt AS
SELECT p.n, p.id AS id_ii, pt.id AS tp_id, pt.id_gds, g.id_type AS gds_type, ii.massa, ii.ral_cons
  FROM gen_p p
  JOIN LATERAL (SELECT id, id_gds FROM mnf_proc_tech.proc_tech WHERE id_inventory_items = p.id ORDER BY id LIMIT 1) pt ON true
  JOIN cmn_inventory_items.inventory_items g ON g.id = pt.id_gds
  JOIN cmn_inventory_items.inventory_items ii ON ii.id = p.id;
ALTER TABLE gen_pt ADD PRIMARY KEY (n);

-- 20,000 requests over five years, the newest today.
CREATE TEMP TABLE gen_d (n integer PRIMARY KEY, id integer, d timestamp);
WITH ins AS (
    INSERT INTO mnf_app.app_doc (d_date, id_jur_person, id_person, d_mnf, d_out)
    SELECT now() - (20000 - g) * interval '131 minutes', j.id, 3,
           (now() - (20000 - g) * interval '131 minutes')::date + 10, (now() - (20000 - g) * interval '131 minutes')::date + 20
      FROM generate_series(1, 20000) g JOIN gen_j j ON j.n = g % 200
    RETURNING id, d_date)
INSERT INTO gen_d SELECT row_number() OVER (ORDER BY id), id, d_date FROM ins;

-- The lines, oldest first: g numbers them. Stage by age:
--   up to 94,000 produced and taken in; to 96,000 produced, waiting for the
--   take-in; to 97,500 in production; to 98,000 reserved; the rest entered.
CREATE TEMP TABLE gen_l (g integer PRIMARY KEY, id integer, id_app_doc integer, d timestamp, id_ii integer, tp_id integer,
                         id_gds integer, gds_type integer, cnt numeric, id_ral integer, massa numeric, ral_cons numeric,
                         state integer, done1 numeric);
INSERT INTO gen_l (g, id_app_doc, d, id_ii, tp_id, id_gds, gds_type, cnt, id_ral, massa, ral_cons, state, done1)
SELECT g, d.id, d.d, pt.id_ii, pt.tp_id, pt.id_gds, pt.gds_type, 1 + g % 50,
       CASE WHEN g % 7 = 0 THEN 0 ELSE c.id END, pt.massa, pt.ral_cons,
       CASE WHEN g <= 96000 THEN 3 WHEN g <= 97500 THEN 2 WHEN g <= 98000 THEN 1 ELSE 0 END,
       CASE WHEN g <= 96000 THEN 1 + g % 50 WHEN g <= 97500 THEN (1 + g % 50) / 2 ELSE 0 END
  FROM generate_series(1, 100000) g
  JOIN gen_d d ON d.n = 1 + (g - 1) / 5
  JOIN gen_pt pt ON pt.n = 1 + (g * 7) % 3500
  JOIN gen_c c ON c.n = 1 + g % 60;

WITH ins AS (
    INSERT INTO mnf_app.app_spec (id_app_doc, id_ii, cnt, done, id_ral, id_gds, price, cost_price, state, accept, accept_stock)
    SELECT id_app_doc, id_ii, cnt, CASE WHEN state = 3 THEN cnt ELSE done1 END, id_ral, id_gds, 500, 300, state, state > 0,
           CASE WHEN g <= 94000 THEN 2 ELSE 0 END
      FROM gen_l ORDER BY g
    RETURNING id)
UPDATE gen_l l SET id = i.id
  FROM (SELECT id, row_number() OVER (ORDER BY id) AS g FROM ins) i WHERE l.g = i.g;

-- Issue lines of every line past the entry: the material, and the paint of a
-- coloured line. Issued lines name the warehouse of the material (blanks 8,
-- the rest 9); reserved ones wait for the storekeeper.
INSERT INTO stk_stocks.spec_out (id_gds, id_stock_out, cnt_gds, price, d_datetime, accept, id_app_doc, id_app_spec)
SELECT x.id_gds, CASE WHEN l.state = 1 THEN 0 WHEN x.blank THEN 8 ELSE 9 END, x.q, 50,
       l.d + interval '2 days', l.state >= 2, l.id_app_doc, l.id
  FROM gen_l l
  CROSS JOIN LATERAL (VALUES (l.id_gds, l.massa * l.cnt, l.gds_type = 1, 1),
                             (l.id_ral, l.ral_cons * l.cnt, false, 2)) x(id_gds, q, blank, k)
 WHERE l.state >= 1 AND x.id_gds <> 0
 ORDER BY l.g, x.k;

-- Work plans of the issued lines: the three operations of the line's process.
INSERT INTO mnf_proc_tech.tp_operation (app_spec_id, tp_id, operation_id, done, cnt, orderby)
SELECT l.id, l.tp_id, o.id, CASE WHEN l.state = 3 THEN l.cnt WHEN o.orderby = 1 THEN l.done1 ELSE 0 END, l.cnt, o.orderby
  FROM gen_l l JOIN mnf_operation.operation o ON o.id_proc_tech = l.tp_id
 WHERE l.state >= 2
 ORDER BY l.g, o.orderby;

-- The records: each done operation in three or four parts, on days after the
-- request, by workers spread over the plant; the first operation's records
-- take the material (f_gds_qty_use) and, for the line's colour, the paint.
INSERT INTO accounts_dep.smena
    (w_id, i_id, o_id, kol_vo, brak, data, smena, cena, color, time, ok, vvod, prize, id_doc, id_doc_item, f_gds_qty_use, id_gds_use, id_cons_use)
SELECT w.id, l.id_ii, t.operation_id, r.q, 0, r.day, 1 + (l.g + k) % 2, o.price, 0, 2 + k % 3,
       CASE WHEN r.day < current_date - 30 THEN 'ok' ELSE 'no' END, r.day, 0, l.id_app_doc, l.id,
       CASE WHEN t.orderby = 1 THEN l.massa * r.q ELSE 0 END, l.id_gds, 0
  FROM gen_l l
  JOIN mnf_proc_tech.tp_operation t ON t.app_spec_id = l.id AND t.done > 0
  JOIN mnf_operation.operation o ON o.id = t.operation_id
  CROSS JOIN LATERAL (SELECT least(t.done, 3 + l.g % 2)::integer AS parts) p
  CROSS JOIN LATERAL generate_series(0, p.parts - 1) k
  CROSS JOIN LATERAL (SELECT floor(t.done / p.parts) + CASE WHEN k < t.done % p.parts THEN 1 ELSE 0 END AS q,
                             least(current_date, l.d::date + 2 + t.orderby * 2 + k) AS day) r
  JOIN gen_w w ON w.n = (l.g * 7 + t.orderby * 13 + k * 31) % 300
 WHERE r.q > 0;

\ir plant_timesheet.sql

-- Stock: what the lines still hold lies reserved on the row of their
-- warehouse, with plenty free besides; a little in the workshop's store;
-- the finished goods that were taken in and not yet shipped.
CREATE TEMP TABLE gen_hold AS
SELECT id_ii, sum(q) AS q FROM (
    SELECT l.id_gds AS id_ii, l.massa * (l.cnt - l.done1) AS q FROM gen_l l WHERE l.state IN (1, 2)
    UNION ALL
    SELECT l.id_ral, l.ral_cons * (l.cnt - l.done1) FROM gen_l l WHERE l.state IN (1, 2) AND l.id_ral <> 0) h
 GROUP BY id_ii;
INSERT INTO stk_stocks.stock (id_stock, id_ii, count, reserve, price)
SELECT 9, m.id, 1000000 + coalesce(h.q, 0), coalesce(h.q, 0), 50 FROM gen_m m LEFT JOIN gen_hold h ON h.id_ii = m.id
UNION ALL SELECT 9, c.id, 100000 + coalesce(h.q, 0), coalesce(h.q, 0), 420 FROM gen_c c LEFT JOIN gen_hold h ON h.id_ii = c.id
UNION ALL SELECT 8, b.id, 200000 + coalesce(h.q, 0), coalesce(h.q, 0), 230 FROM gen_b b LEFT JOIN gen_hold h ON h.id_ii = b.id
UNION ALL SELECT 10, id, 100 + n, 0, 50 FROM gen_m
UNION ALL SELECT 10, id, 5, 0, 420 FROM gen_c
UNION ALL SELECT 7, id, 1 + n % 40, 0, 300 + n FROM gen_p;

-- Receipt orders of bought items: 20,000 of 10 lines into the raw-materials
-- warehouse, the newest 50 waiting for the storekeeper.
CREATE TEMP TABLE gen_o (n integer PRIMARY KEY, id integer);
WITH ins AS (
    INSERT INTO stk_stocks.stock_in (date_in, d_datetime, id_accomp_doc, id_jur_pers, id_department)
    SELECT (now() - (20000 - g) * interval '131 minutes')::date, now() - (20000 - g) * interval '131 minutes',
           (10000 + g)::text, j.id, 9
      FROM generate_series(1, 20000) g JOIN gen_j j ON j.n = (g * 3) % 200
    RETURNING id)
INSERT INTO gen_o SELECT row_number() OVER (ORDER BY id), id FROM ins;
INSERT INTO stk_stocks.spec_in (id_stock_in, id_gds, id_msm, cnt_gds, price, accept)
SELECT o.id, CASE WHEN k = 10 THEN c.id ELSE m.id END, 1, 100 + (o.n * k) % 900, 40 + (o.n + k) % 90, o.n <= 19950
  FROM gen_o o CROSS JOIN generate_series(1, 10) k
  JOIN gen_m m ON m.n = 1 + (o.n * 10 + k) % 1000
  JOIN gen_c c ON c.n = 1 + o.n % 60
 ORDER BY o.n, k;

-- Take-in of the finished goods: one order a day into the finished-goods
-- warehouse for the lines taken in that day.
CREATE TEMP TABLE gen_t (day date PRIMARY KEY, id integer);
WITH days AS (SELECT DISTINCT (d + interval '15 days')::date AS day FROM gen_l WHERE g <= 94000),
     ins AS (
    INSERT INTO stk_stocks.stock_in (date_in, d_datetime, id_accomp_doc, id_jur_pers, id_department)
    SELECT day, day, '0', 5, 7 FROM days ORDER BY day
    RETURNING id, date_in)
INSERT INTO gen_t SELECT date_in, id FROM ins;
UPDATE mnf_app.app_spec a SET id_stock_in = t.id
  FROM gen_l l JOIN gen_t t ON t.day = (l.d + interval '15 days')::date
 WHERE a.id = l.id AND l.g <= 94000;
INSERT INTO stk_stocks.spec_in (id_stock_in, id_gds, id_msm, cnt_gds, price, accept, id_app_spec)
SELECT t.id, l.id_ii, 4, l.cnt, 300 * l.cnt, true, l.id
  FROM gen_l l JOIN gen_t t ON t.day = (l.d + interval '15 days')::date
 WHERE l.g <= 94000
 ORDER BY l.g;

-- Shipments: the customers of the first 15,000 requests got four of the five
-- lines of each, twenty days after the request; the fifth lines and the later
-- requests' lines wait in stock. The finished-goods rows gain what was taken
-- in less what was shipped, so they hold every unshipped line.
CREATE TEMP TABLE gen_s (n integer PRIMARY KEY, id integer);
WITH ins AS (
    INSERT INTO stk_stocks.shipment (date_out, d_datetime, id_app_doc, id_jur_person, id_department)
    SELECT least(current_date, (d.d + interval '20 days')::date), least(now(), d.d + interval '20 days'), d.id, ad.id_jur_person, 7
      FROM gen_d d JOIN mnf_app.app_doc ad ON ad.id = d.id
     WHERE d.n <= 15000
     ORDER BY d.n
    RETURNING id, id_app_doc)
INSERT INTO gen_s SELECT d.n, i.id FROM ins i JOIN gen_d d ON d.id = i.id_app_doc;
INSERT INTO stk_stocks.shipment_spec (id_shipment, id_app_spec, id_ii, cnt, price)
SELECT s.id, l.id, l.id_ii, l.cnt, 300 + p.n
  FROM gen_l l JOIN gen_s s ON s.n = 1 + (l.g - 1) / 5 JOIN gen_p p ON p.id = l.id_ii
 WHERE l.g <= 75000 AND l.g % 5 <> 0
 ORDER BY l.g;
UPDATE stk_stocks.stock s SET count = s.count + h.q
  FROM (SELECT id_ii, sum(cnt) AS q FROM gen_l WHERE g <= 94000 AND NOT (g <= 75000 AND g % 5 <> 0) GROUP BY id_ii) h
 WHERE s.id_stock = 7 AND s.id_ii = h.id_ii;

-- Empty finished-goods orders of today, for the take-in of the produced
-- lines still waiting.
INSERT INTO stk_stocks.stock_in (date_in, d_datetime, id_accomp_doc, id_jur_pers, id_department)
SELECT current_date, now(), '0', 5, 7 FROM generate_series(1, 600);

-- Purchase requests: 10,000 of 5 lines; the older ones arrived, the newest
-- being bought or drawn up.
CREATE TEMP TABLE gen_q (n integer PRIMARY KEY, id integer);
WITH ins AS (
    INSERT INTO stk_purchase.purchase_doc (d_date, id_jur_person, id_person, d_in)
    SELECT now() - (10000 - g) * interval '262 minutes', j.id, 4, (now() - (10000 - g) * interval '262 minutes')::date + 7
      FROM generate_series(1, 10000) g JOIN gen_j j ON j.n = (g * 11) % 200
    RETURNING id)
INSERT INTO gen_q SELECT row_number() OVER (ORDER BY id), id FROM ins;
INSERT INTO stk_purchase.purchase_spec (id_purchase_doc, id_gds, cnt, gds_price, state)
SELECT q.id, m.id, 50 + (q.n * k) % 500, 40 + (q.n + k) % 90,
       CASE WHEN q.n <= 9800 THEN 2 WHEN q.n <= 9900 THEN 1 ELSE 0 END
  FROM gen_q q CROSS JOIN generate_series(1, 5) k
  JOIN gen_m m ON m.n = 1 + (q.n * 5 + k) % 1000
 ORDER BY q.n, k;

COMMIT;
ANALYZE;
